/*
 * Turns a camera's placement and lens values into matrices, and converts between world positions
 * and pixels through their product. Both conversions use the stored pixel size, which setPixelSize
 * keeps at 1 or more so that it can be divided by. Enabling and disabling move the camera in and
 * out of the render registry, which findMain asks before it walks the scene itself.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/detail/RenderRegistry.h"

#include <algorithm>

namespace sl {

std::uint64_t Camera::nextSerial() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Camera* Camera::findMain(const Engine& engine) {
    if (auto* reg = detail::registryOf(engine))
        if (Camera* c = reg->mainCamera()) return c;
    // No renderer (or one that has not yet picked up the scene): look through the scene; objects
    // are kept in creation order.
    Camera* first = nullptr;
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        Camera* c = object->getComponent<Camera>();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->isMain) return c;
        // Only a fallback: a marked camera later in the list still wins.
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    return pixelHeight_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_) : 1.0f;
}

void Camera::setPixelSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

Matrix4 Camera::viewMatrix() const { return Matrix4::view(transform().position(), transform().rotation()); }

Matrix4 Camera::projectionMatrix() const {
    const float nearC = std::max(nearClip, 0.001f);
    // Keeps the depth range from collapsing: near 0.5 with far 0.2 gives far 1.0.
    const float farC = std::max(farClip, nearC * 2.0f);
    return Matrix4::perspective(std::clamp(fieldOfView, 1.0f, 179.0f), aspect(), nearC, farC);
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    const Vector3 ndc = viewProjection().projectPoint(world);
    const float depth = Vector3::dot(world - transform().position(), transform().forward());
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth_),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight_), depth};
}

Camera::Ray Camera::screenPointToRay(const Vector2& screen) const {
    // Undoes the mapping in worldToScreenPoint: at width 1280, x = 960 gives 960 / 1280 * 2 - 1 =
    // 0.5.
    const float nx = screen.x / static_cast<float>(pixelWidth_) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(pixelHeight_) * 2.0f - 1.0f;
    const Matrix4 inv = viewProjection().inverse();
    // Depth -1 is the near plane and 1 the far plane, so the ray starts on the near plane and not
    // at the camera's position.
    const Vector3 nearPoint = inv.projectPoint({nx, ny, -1});
    const Vector3 farPoint = inv.projectPoint({nx, ny, 1});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

void Camera::onEnable() {
    if (auto* reg = detail::registryOf(engine())) reg->enlist(*this);
}

void Camera::onDisable() {
    if (auto* reg = detail::registryOf(engine())) reg->leave(*this);
}

}  // namespace sl
