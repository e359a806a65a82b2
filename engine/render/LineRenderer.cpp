/*
 * Guards the line's list of points and keeps the line in the render registry while it is enabled.
 * A write with a bad count or index is logged and leaves the points as they were; a bad read gives
 * the origin without logging.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/detail/RenderRegistry.h"

namespace sl {
namespace {
constexpr int kMaxPoints = 65536;
}

void LineRenderer::setPositionCount(int count) {
    if (count < 0 || count > kMaxPoints) {
        Log::error("line on '{}': point count {} is outside 0..{}; keeping {}", gameObject().name(), count, kMaxPoints,
                   positionCount());
        return;
    }
    // A negative count would become a huge size in this cast, so the range check has to come
    // first.
    points_.resize(static_cast<std::size_t>(count));
}

void LineRenderer::setPosition(int index, const Vector3& world) {
    if (index < 0 || index >= positionCount()) {
        Log::error("line on '{}': point {} set, but the line has {} points", gameObject().name(), index, positionCount());
        return;
    }
    points_[static_cast<std::size_t>(index)] = world;
}

Vector3 LineRenderer::position(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::onEnable() {
    if (auto* reg = detail::registryOf(engine())) reg->enlist(*this);
}

void LineRenderer::onDisable() {
    if (auto* reg = detail::registryOf(engine())) reg->leave(*this);
}

}  // namespace sl
