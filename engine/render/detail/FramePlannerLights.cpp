// The frame plan's light: the sun, the nearest point lights and the sun's shadow square.
#include "engine/render/detail/FramePlanner.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

// The first enabled directional light in the registry becomes the sun and later ones are ignored.
// Any other kind is treated as a point light and competes by distance to the camera, so the view
// must be planned before this runs.
void FramePlanner::planLights(const RenderRegistry& registry) {
    lightScratch_.clear();
    for (Light* light : registry.lights()) {
        if (!light->isActiveAndEnabled()) continue;
        if (light->kind == Light::Kind::Directional) {
            if (!plan_.sun.present) {
                plan_.sun.present = true;
                plan_.sun.direction = light->transform().forward().normalized();
                plan_.sun.color = light->color.scaled(std::max(0.0f, light->intensity));
            }
            continue;
        }
        if (light->intensity <= 0 || light->range <= 0) continue;
        // Squared distances sort in the same order as real ones, without a square root.
        const float d2 = (light->transform().position() - plan_.view.position).sqrMagnitude();
        lightScratch_.emplace_back(d2, light);
    }
    const int count = std::min<int>(plan_.graphics.maxPointLights, static_cast<int>(lightScratch_.size()));
    // Only the first count entries are put in order, nearest first; the rest stay in no particular
    // order and are not read.
    std::partial_sort(lightScratch_.begin(), lightScratch_.begin() + count, lightScratch_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < count; ++i) {
        const Light& light = *lightScratch_[static_cast<std::size_t>(i)].second;
        PointLightSetup& s = plan_.pointLights[static_cast<std::size_t>(i)];
        s.position = light.transform().position();
        s.range = light.range;
        s.color = light.color.scaled(light.intensity);
    }
    plan_.pointLightCount = count;
}

// Reads the sun, so planLights has to come first. With shadows off or no sun it returns before
// touching the shadow setup.
void FramePlanner::planShadow() {
    ShadowSetup& s = plan_.shadow;
    const ShadowQuality q = plan_.graphics.shadows;
    if (q == ShadowQuality::Off || !plan_.sun.present) return;
    s.enabled = true;
    s.mapSize = plan_.graphics.shadowMapSize;
    s.soft = q == ShadowQuality::High || plan_.graphics.richEffects;
    const float radius = q == ShadowQuality::High ? 50.0f : 40.0f;
    // The square's centre lies ahead of the camera, since little behind it is seen: a radius of 50
    // puts it 20 units forward.
    const Vector3 center = plan_.view.position + plan_.view.forward * (radius * 0.4f);
    const Vector3 dir = plan_.sun.direction;
    // Looking almost straight up or down, the usual up vector is nearly parallel to dir and gives
    // no stable rotation.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // Built at the origin, this holds only the sun's rotation, so the snapping grid below stays
    // put while the camera moves.
    const Matrix4 lightView = Matrix4::view(Vector3::zero(), Quaternion::lookRotation(dir, up));
    // The covered square moves in steps of a quarter of its size, not with every step of the
    // camera: the static casters' depth is drawn again only when it moves (and shadow edges never
    // crawl in between).
    const float step = radius * 0.25f;
    Vector3 c = lightView.transformPoint(center);
    // With a radius of 40 the step is 10: 27 snaps to 20 and -3 to -10, because floor rounds down
    // on both sides of zero.
    c.x = std::floor(c.x / step) * step;
    c.y = std::floor(c.y / step) * step;
    c.z = std::floor(c.z / step) * step;
    const Matrix4 ortho = Matrix4::orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - 200.0f,
                                                c.z + 200.0f);
    s.lightViewProjection = ortho * lightView;
    s.worldTexel = 2.0f * radius / static_cast<float>(s.mapSize);
    s.movingReach = q == ShadowQuality::High ? 60.0f : 35.0f;
    shadowFrustum_ = Frustum(s.lightViewProjection);
    // Whatever changes the static casters' depth has to be in this key: the snapped centre, the
    // sun's direction, the map size or the static geometry's build. Any difference raises the
    // version that the plan carries.
    const StaticShadowKey key{c, dir, s.mapSize, statics_.builtVersion()};
    if (!(key == lastShadowKey_)) {
        lastShadowKey_ = key;
        ++staticShadowVersion_;
    }
    s.staticVersion = staticShadowVersion_;
}

}  // namespace sl::detail
