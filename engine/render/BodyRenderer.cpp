/*
 * Fills the list of pieces, and enters or leaves the engine's render registry as the component is
 * switched on or off; with no registry, both switches do nothing.
 */
#include "engine/render/BodyRenderer.h"

#include "engine/render/detail/RenderRegistry.h"

namespace sl {

void BodyRenderer::addPiece(GameObject& bone, std::shared_ptr<const Mesh> mesh, const Vector3& offset,
                            const Quaternion& rotation, const Vector3& scale) {
    pieces.push_back({Ref<GameObject>(&bone), std::move(mesh), offset, rotation, scale});
}

void BodyRenderer::onEnable() {
    if (auto* reg = detail::registryOf(engine())) reg->enlist(*this);
}

void BodyRenderer::onDisable() {
    if (auto* reg = detail::registryOf(engine())) reg->leave(*this);
}

}  // namespace sl
