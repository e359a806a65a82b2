/*
 * Gives the main bones physics bodies once, then switches them between following the animation and
 * moving freely. createBodies needs a HumanoidRig with its bones on the same object and records a
 * handle to each body it makes; setRagdoll later works through that list.
 */
#include "content/rig/RagdollSetup.h"

#include "content/rig/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace sl {

const std::vector<RagdollBone>& humanoidRagdoll() {
    using B = HumanBone;
    // Parents come before children, since a joint is made only to a body that already exists.
    // Spine and neck have no row, so the chest hangs from the pelvis and the head from the chest.
    // The lower arm capsule reaches 0.17 + 0.18 = 0.35 down, past the wrist at 0.26, to cover most
    // of the hand.
    static const std::vector<RagdollBone> kBones = {
        {B::Pelvis, PartShape::Box, {0.32f, 0.2f, 0.22f}, {0, 0.02f, 0}, 12, B::Count, 0, 0},
        {B::Chest, PartShape::Box, {0.38f, 0.42f, 0.24f}, {0, 0.05f, 0}, 16, B::Pelvis, 30, 20},
        {B::Head, PartShape::Sphere, {0.12f, 0, 0}, {0, 0.1f, 0.01f}, 5, B::Chest, 45, 45},
        {B::LeftUpperArm, PartShape::Capsule, {0.06f, 0.3f, 0}, {0, -0.14f, 0}, 2.5f, B::Chest, 90, 45},
        {B::LeftLowerArm, PartShape::Capsule, {0.05f, 0.36f, 0}, {0, -0.17f, 0}, 2, B::LeftUpperArm, 120, 30},
        {B::RightUpperArm, PartShape::Capsule, {0.06f, 0.3f, 0}, {0, -0.14f, 0}, 2.5f, B::Chest, 90, 45},
        {B::RightLowerArm, PartShape::Capsule, {0.05f, 0.36f, 0}, {0, -0.17f, 0}, 2, B::RightUpperArm, 120, 30},
        {B::LeftUpperLeg, PartShape::Capsule, {0.08f, 0.44f, 0}, {0, -0.21f, 0}, 8, B::Pelvis, 70, 20},
        {B::LeftLowerLeg, PartShape::Capsule, {0.065f, 0.46f, 0}, {0, -0.22f, 0}, 5, B::LeftUpperLeg, 120, 10},
        {B::RightUpperLeg, PartShape::Capsule, {0.08f, 0.44f, 0}, {0, -0.21f, 0}, 8, B::Pelvis, 70, 20},
        {B::RightLowerLeg, PartShape::Capsule, {0.065f, 0.46f, 0}, {0, -0.22f, 0}, 5, B::RightUpperLeg, 120, 10},
    };
    return kBones;
}

namespace {

Collider& addShape(GameObject& bone, const RagdollBone& b) {
    switch (b.shape) {
        case PartShape::Box: return bone.addComponent<BoxCollider>(b.size, b.offset);
        case PartShape::Capsule: return bone.addComponent<CapsuleCollider>(b.size.x, b.size.y, b.offset, 1);
        case PartShape::Sphere: break;
    }
    return bone.addComponent<SphereCollider>(b.size.x, b.offset);
}

}  // namespace

bool RagdollSetup::createBodies() {
    if (hasBodies()) return true;
    if (!engine().system<PhysicsWorld>()) return false;
    HumanoidRig* rig = getComponent<HumanoidRig>();
    if (!rig) return false;
    std::vector<std::pair<HumanBone, RigidBody*>> made;
    for (const RagdollBone& b : bones) {
        Transform* t = rig->bone(b.bone);
        // A skipped bone gets no entry in `made`, so bones that name it as parent get a body but
        // no joint.
        if (!t) continue;
        Collider& collider = addShape(t->gameObject(), b);
        collider.setEnabled(false);  // off while animated
        RigidBody& body = t->gameObject().addComponent<RigidBody>(b.mass, true);
        made.emplace_back(b.bone, &body);
        bodies_.emplace_back(&body);
        for (auto& [bone, parentBody] : made)
            if (bone == b.parent) {
                // The joint sits at the bone's origin; its axis runs along the bone to its shape's centre.
                const Vector3 axis = b.offset.sqrMagnitude() > 1e-8f ? b.offset : Vector3{0, -1, 0};
                // For an upper arm the axis is (0, -0.14, 0), down the limb; for the chest it
                // points up. The fallback covers an offset of 0.0001 or less, too short to give a
                // direction.
                t->gameObject().addComponent<BallJoint>(parentBody, Vector3::zero(), axis, b.swingLimit, b.twistLimit);
            }
    }
    return hasBodies();
}

void RagdollSetup::setRagdoll(bool limp) {
    limp_ = limp;
    // When going limp, the animator stops before the bodies turn dynamic, so the two do not both
    // drive the bones.
    if (Animator* a = getComponent<Animator>()) a->setEnabled(!limp);
    for (const Ref<RigidBody>& ref : bodies_) {
        RigidBody* body = ref.get();
        if (!body) continue;
        body->setKinematic(!limp);
        if (Collider* c = body->getComponent<Collider>()) c->setEnabled(limp);
        if (limp) body->wakeUp();
    }
}

}  // namespace sl
