#pragma once
// The health bar over an enemy's head: shown while the player's aim rests on the soldier, hidden
// 3 s after the aim leaves it (a "TurnOffGUI" call is scheduled every frame it is not aimed at, so
// the first of them hides it unless the aim comes back), and at once when the soldier dies.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Camera;
class GameObject;
class Health;
class StateOut;

class AIGUI : public Component {
public:
    // A bar drawn in the world: `fill` is scaled along its x axis to value / maxValue.
    struct Bar {
        float maxValue = 1;
        float value = 1;
        Ref<GameObject> fill;
        void setValue(float v);
    };

    Ref<GameObject> HeadGUI;  // the bar's holder over the head
    bool TurnONGUI = false;   // the player aims at this soldier (written by the player's gun)
    Bar healthbar;
    Ref<Health> health;

    AIGUI();
    void TurnOffGUI();

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    int pendingTurnOff_ = 0;  // scheduled "TurnOffGUI" calls not yet run or cancelled
    Ref<Camera> camera_;
};

}  // namespace sl
