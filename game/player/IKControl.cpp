#include "game/player/IKControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"

#include <string>

namespace sl {

void IKControl::onFirstFrame() { animator = getComponent<Animator>(); }

void IKControl::onInverseKinematics(int /*layer*/) {
    Animator* a = animator.get();
    if (!a) return;
    if (!ikActive) {
        // The left hand keeps whatever it had: only the right hand and the head let go.
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
        a->setIKRotationWeight(AvatarIKGoal::RightHand, 0);
        a->setLookAtWeight(0);
        return;
    }
    if (const GameObject* look = lookObj.get()) {
        a->setLookAtWeight(0.3f);
        a->setLookAtPosition(look->transform().position());
    }
    auto pin = [a](AvatarIKGoal goal, const GameObject* target) {
        if (!target) return;
        a->setIKPositionWeight(goal, 1);
        a->setIKRotationWeight(goal, 1);
        a->setIKPosition(goal, target->transform().position());
        a->setIKRotation(goal, target->transform().rotation());
    };
    pin(AvatarIKGoal::RightHand, rightHandObj.get());
    pin(AvatarIKGoal::LeftHand, leftHandObj.get());
}

namespace {
std::string nameOf(const Ref<GameObject>& target) {
    const GameObject* object = target.get();
    return object ? object->name() : std::string();
}
}  // namespace

void IKControl::describeState(StateOut& out) const {
    out.add("ikActive", ikActive);
    // The grips the weapon controller points the hands at (the gun's grip objects), by name.
    out.add("rightHandObj", nameOf(rightHandObj));
    out.add("leftHandObj", nameOf(leftHandObj));
    out.add("lookObj", nameOf(lookObj));
}

}  // namespace sl
