#pragma once
// The player's hands on the controls: once a frame it turns the stick, the buttons and the desktop
// keys into the shared state record (AnimStates) and turns the character toward where the camera
// looks. It moves nothing itself: walking and running come from the clips the animator plays for
// those values. The only push made here is the jump impulse. It also hosts the 15-second timer of
// the aggressive stance and the taunt and gun-switch shortcuts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"

#include <string>

namespace sl {

class Animator;
class AnimStates;
class Camera;
class CharacterController;
class CoverSystemControl;
class GameObject;
class Health;
class InputSystem;
class LadderControl;
class RigidBody;
class WeaponControl;

class InputControl : public Component {
public:
    struct OtherSettings {
        float lookSpeed = 10;     // turn rate factor; the look step sets 10, or 30 while aiming
        float lookDistance = 30;  // how far in front of the camera holder the look point lies
        bool requireInputForTurn = true;
        LayerMask aimDetectionLayers = 0;
    };

    bool AssignInput = true;  // false: input is read but neither turns the character nor reaches AnimStates
    Ref<AnimStates> AS_Script;
    Ref<WeaponControl> Weap_Script;
    Ref<CoverSystemControl> Cover_Script;
    Ref<Animator> anim;
    Ref<Health> Health_Script;
    float v = 0;             // forward input of this frame
    float H = 0;             // sideways input; kept from the last frame when both cover edges are open
    bool leftfree = false;   // the cover's left edge flag, as it was at the end of the last frame
    bool Rightfree = false;  // likewise the right edge
    bool Sprint = false;
    float turn = 0;          // never assigned
    bool aim = false;
    bool fire = false;
    bool melee = false;      // never assigned
    Ref<GameObject> cam;     // the camera rig object
    Ref<Camera> Mcamera;     // the main camera
    OtherSettings other;

    InputControl();
    void UnAgresive();

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    void readInput();
    void lookStep();
    float parkourState() const;
    void takeOff(AnimStates& as);
    void switchWeapon(int changeValue);

    InputSystem* input_ = nullptr;
    Ref<RigidBody> body_;
    Ref<LadderControl> ladder_;
    Ref<CharacterController> controller_;
};

}  // namespace sl
