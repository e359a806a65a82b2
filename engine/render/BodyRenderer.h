#pragma once
// A character's body: low-poly pieces (a capsule for the upper arm, a box for the chest ...) that
// each follow one bone of the character's rig, all painted with one material. Replacing the
// material repaints the whole body (soldiers that differ only in uniform); disabling the renderer
// hides every piece (the camera hides the player's body when it comes too close).
//
// The pieces are rigid: each is placed by its bone's world placement times its own offset, so a
// piece never stretches. Bones are other scene objects, held as weak references; a piece whose
// bone is gone is skipped.
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace sl {

struct BodyPiece {
    Ref<GameObject> bone;
    std::shared_ptr<const Mesh> mesh;
    Vector3 offset;                          // in the bone's space
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
};

class BodyRenderer : public Renderer {
public:
    std::vector<BodyPiece> pieces;

    const std::shared_ptr<const Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }

    // Adds a piece following `bone` (which may be this renderer's own object).
    void addPiece(GameObject& bone, std::shared_ptr<const Mesh> mesh, const Vector3& offset = Vector3::zero(),
                  const Quaternion& rotation = Quaternion::identity(), const Vector3& scale = Vector3::one());

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const Material> material_;
};

}  // namespace sl
