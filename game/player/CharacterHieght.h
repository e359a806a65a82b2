#pragma once
// Reshapes the character controller's capsule from the values the parkour clips give while a move
// plays, and switches the capsule off while the body must pass through an obstacle.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace sl {

class Animator;
class CharacterController;

class CharacterHieght : public Component {
public:
    Ref<Animator> anim;
    Ref<CharacterController> ControllerC;
    Vector3 ColliderCentre{0, 0.88f, 0};  // the capsule outside parkour moves
    float ColliderHieght = 1.76f;

    void onUpdate() override;
    void describeState(StateOut& out) const override;
};

}  // namespace sl
