#pragma once
// Renderers: components that make their object visible.
//
// A renderer draws while it is enabled and its object is active in the hierarchy; disabling it
// hides it at once (the camera hides the player's body this way) and enabling it shows it again.
// Renderers are plain data: they work the same without a window, and hold no graphics resources.
//
// MeshRenderer draws one mesh with one material at its object's world placement.
// - Moving props and characters: drawn each frame where their transform is; renderers sharing a
//   mesh are drawn in one instanced call, each copy in its own material's colours (renderers with
//   textured materials share a call per mesh and texture).
// - Static level geometry (setStatic(true) before the object is first shown): merged once with
//   every other static renderer in the same area of the level (flat-coloured materials together,
//   textured ones per texture), so a whole level costs a few draw calls. A static renderer's object must not move; hiding, showing or changing its
//   mesh or material rebuilds the merged geometry, which is meant for scene set-up, not every frame.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace sl {

namespace detail {
class RenderRegistry;
}

class Renderer : public Component {
public:
    bool castShadows = true;

    bool visible() const { return isActiveAndEnabled(); }

protected:
    friend class detail::RenderRegistry;
    int registrySlot_ = -1;  // place in the renderer's lists while enlisted
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<const Material>& material() const { return material_; }
    void setMesh(std::shared_ptr<const Mesh> mesh);
    void setMaterial(std::shared_ptr<const Material> material);

    bool isStatic() const { return static_; }
    void setStatic(bool on);

    void onEnable() override;
    void onDisable() override;

private:
    void geometryChanged();

    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<const Material> material_;
    bool static_ = false;
};

}  // namespace sl
