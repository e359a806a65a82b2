#pragma once
// The humanoid's ragdoll: for each main bone a collision shape (in the bone's space), a mass and the
// bone it hangs from. While the character is animated its bone bodies are kinematic (they follow the
// animation) and their colliders are off; limp, the bodies are dynamic with their colliders on.
//
// The physics layer has no joints, so while limp this component holds each bone to the point of its
// parent where it is attached (a ball joint without limits): before every physics step it sets each
// bone's velocity relative to its parent to close `jointStiffness` of the gap, damping the rest.
#include "content/rig/BodyPartShape.h"
#include "engine/anim/Humanoid.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace sl {

struct RagdollBone {
    HumanBone bone;
    PartShape shape;
    Vector3 size;     // as BodyPartShape: box extents, capsule radius x / height y, sphere radius x
    Vector3 offset;   // centre in the bone's space
    float mass;       // kilograms
    HumanBone parent;  // joint to this bone; HumanBone::Count for the pelvis, the ragdoll's root
    float swingLimit; // degrees the joint may bend away from rest
    float twistLimit; // degrees it may twist about the bone
};

// The eleven main bones of the game's humanoid: pelvis, chest, head, upper and lower arms and legs
// (hands and feet ride on the lower limbs). About 68 kg in all.
const std::vector<RagdollBone>& humanoidRagdoll();

class RigidBody;

class RagdollSetup : public Component {
public:
    std::vector<RagdollBone> bones = humanoidRagdoll();
    float jointStiffness = 0.5f;  // share of a joint's gap closed per physics step while limp
    float jointDamping = 0.8f;    // share of a bone's velocity relative to its parent kept per step

    // Puts a kinematic rigid body and a switched-off collider on each main bone, if the engine has a
    // physics world (otherwise nothing, and false). The rig builder calls it; a second call does nothing.
    bool createBodies();
    bool hasBodies() const { return !joints_.empty(); }
    // Limp: every bone body dynamic with its collider on and the animator on this object off;
    // back: kinematic, colliders off, the animator on again.
    void setRagdoll(bool limp);
    bool isRagdoll() const { return limp_; }

    void onFixedStep() override;

private:
    struct Joint {
        Ref<RigidBody> body;
        Ref<RigidBody> parent;      // empty for the pelvis
        Vector3 anchorInParent;     // where this bone hangs, in the parent bone's space
    };
    std::vector<Joint> joints_;
    bool limp_ = false;
};

}  // namespace sl
