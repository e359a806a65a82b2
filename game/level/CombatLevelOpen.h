#pragma once
// A gate that stands open while the player is in its trigger volume and swings shut when they
// leave: the animator bool "Open" follows GateOpen every frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Animator;

class CombatLevelOpen : public Component {
public:
    Ref<Animator> GateAnim;
    bool GateOpen = false;

    void onUpdate() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void describeState(StateOut& out) const override;
};

}  // namespace sl
