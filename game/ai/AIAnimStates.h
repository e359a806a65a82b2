#pragma once
// The bridge from an enemy's brain to its body's animator, on the body model: every frame it copies
// the brain's speed, angles and stances into the animator's parameters. Its presence on a gun's
// user also marks the gun as a soldier's for the magazine and spray logic.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Animator;
class ZarnAI_Brain;

class AIAnimStates : public Component {
public:
    Ref<ZarnAI_Brain> UserIP_Script;  // the brain to read
    Ref<Animator> anim;               // the animator on this object (first frame)

    void onFirstFrame() override;
    void onUpdate() override;
    // The animator's parameters as this bridge left them: "Speed", "Angle", "Turn", "TurnY",
    // "Aim", "Fire", "Crouch".
    void describeState(StateOut& out) const override;

private:
    int aim_ = -1, fire_ = -1, crouch_ = -1;
};

}  // namespace sl
