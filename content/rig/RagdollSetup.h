#pragma once
// The humanoid's ragdoll: for each main bone a collision shape (in the bone's space), a mass and the
// bone it hangs from. While the character is animated its bone bodies are kinematic (they follow the
// animation) and their colliders are off; limp, the bodies are dynamic with their colliders on, each
// held to its parent bone by a ball joint at the bone's origin, within the bone's swing and twist
// limits.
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

    // Puts a kinematic rigid body, a switched-off collider and the joint to its parent on each main
    // bone, if the engine has a physics world (otherwise nothing, and false). The rig builder calls it
    // (in the rest pose, which the joints' limits start from); a second call does nothing.
    bool createBodies();
    bool hasBodies() const { return !bodies_.empty(); }
    // Limp: every bone body dynamic with its collider on and the animator on this object off;
    // back: kinematic, colliders off, the animator on again.
    void setRagdoll(bool limp);
    bool isRagdoll() const { return limp_; }

    const std::vector<Ref<RigidBody>>& boneBodies() const { return bodies_; }

private:
    std::vector<Ref<RigidBody>> bodies_;
    bool limp_ = false;
};

}  // namespace sl
