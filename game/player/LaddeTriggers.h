#pragma once
// A ladder's volume: at the foot (Starter) the interact button puts a character that has a
// LadderControl on the ladder; at the top (not Starter) entering it takes the climber off.
// Characters without a LadderControl (the enemies) are ignored.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Collider;
class GameObject;
class InputSystem;
class LadderControl;

class LaddeTriggers : public Component {
public:
    bool Starter = false;       // true: the foot volume that starts climbing; false: the top
    Ref<GameObject> LadderPos;  // handed to the climber

    void onFirstFrame() override;
    void onUpdate() override;
    void onFixedStep() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerEnter(Collider& other) override;
    void describeState(StateOut& out) const override;

private:
    static LadderControl* climberOf(Collider& other);
    bool interactPressed() const;
    InputSystem* input_ = nullptr;
    // A press in a frame that ran no physics step waits for the next step, which the volume's
    // contacts come from (at 60 frames a second one frame in six has none).
    bool pendingPress_ = false;
    bool steppedThisFrame_ = false;
};

}  // namespace sl
