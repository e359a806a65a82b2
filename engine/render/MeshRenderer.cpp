#include "engine/render/MeshRenderer.h"

#include "engine/render/detail/RenderRegistry.h"

namespace sl {

void MeshRenderer::onEnable() {
    if (auto* reg = detail::registryOf(engine())) reg->enlist(*this);
}

void MeshRenderer::onDisable() {
    if (auto* reg = detail::registryOf(engine())) reg->leave(*this);
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    geometryChanged();
}

void MeshRenderer::setMaterial(std::shared_ptr<const Material> material) {
    material_ = std::move(material);
    geometryChanged();
}

void MeshRenderer::setStatic(bool on) {
    if (on == static_) return;
    detail::RenderRegistry* reg = registrySlot_ >= 0 ? detail::registryOf(engine()) : nullptr;
    if (reg) reg->leave(*this);  // from the list it is in now
    static_ = on;
    if (reg) reg->enlist(*this);
}

void MeshRenderer::geometryChanged() {
    // Moving renderers are read every frame; only merged static geometry has to be rebuilt.
    if (static_ && registrySlot_ >= 0)
        if (auto* reg = detail::registryOf(engine())) reg->markStaticChanged();
}

}  // namespace sl
