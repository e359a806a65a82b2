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
    void onTriggerStay(Collider& other) override;
    void onTriggerEnter(Collider& other) override;

private:
    static LadderControl* climberOf(Collider& other);
    InputSystem* input_ = nullptr;
};

}  // namespace sl
