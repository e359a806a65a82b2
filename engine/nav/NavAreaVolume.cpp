/*
 * Turns a box on an object into a flat convex outline and a height range for a named area. While
 * enabled, the volume sits in the navigation system's list as a raw pointer, which disabling or
 * destruction removes. The footprint is computed from the transform on each call, so it follows
 * the object.
 */
#include "engine/nav/NavAreaVolume.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/detail/NavigationImpl.h"

#include <algorithm>
#include <cmath>

namespace sl {

NavAreaVolume::NavAreaVolume(std::string area, const Vector3& size, const Vector3& center)
    : area_(std::move(area)), size_(size), center_(center) {
    if (!size_.isFinite() || !center_.isFinite()) {
        Log::error("navigation: area volume '{}': size or centre is not finite; it covers nothing", area_);
        size_ = center_ = Vector3::zero();
    }
    // A negative size covers the same box as a positive one: -2 becomes 2.
    size_ = {std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)};
}

NavAreaVolume::~NavAreaVolume() {
    if (navigation_) onDisable();
}

void NavAreaVolume::onEnable() {
    navigation_ = engine().system<Navigation>();
    if (!navigation_) {
        Log::error("navigation: object '{}' has an area volume but the engine has no navigation", gameObject().name());
        return;
    }
    navigation_->impl_->volumes.push_back(this);
}

void NavAreaVolume::onDisable() {
    if (!navigation_) return;
    auto& list = navigation_->impl_->volumes;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    navigation_ = nullptr;
}

void NavAreaVolume::footprint(std::vector<Vector3>& outline, float& minY, float& maxY) const {
    // The eight corners seen from above; their convex hull (monotone chain) is the footprint.
    Vector3 corners[8];
    minY = INFINITY;
    maxY = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: i = 5 gives +x, -y, +z.
        Vector3 local{(i & 1 ? 0.5f : -0.5f) * size_.x, (i & 2 ? 0.5f : -0.5f) * size_.y,
                      (i & 4 ? 0.5f : -0.5f) * size_.z};
        corners[i] = transform().transformPoint(center_ + local);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    // The hull chain needs its points ordered by x, with ties broken by z.
    std::sort(std::begin(corners), std::end(corners),
              [](const Vector3& a, const Vector3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    outline.clear();
    Vector3 hull[16];
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    // Corner 7 already ends the first chain, so the way back starts at 6; `lower` stops it from
    // popping that chain.
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    // The last point repeats the first and is dropped: an upright box leaves k = 5, giving 4
    // points.
    outline.assign(hull, hull + std::max(0, k - 1));
}

}  // namespace sl
