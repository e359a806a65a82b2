#pragma once
// The aim blocker: while the player aims with something solid right in front of the gun it tells
// the guns the aim is blocked (one frame late), and while aiming or in cover it turns the
// character (about the vertical only) toward the camera's look point.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"

namespace sl {

class AnimStates;
class Camera;
class GameObject;
class PhysicsWorld;
class WeaponControl;

class CompassDirectioninf : public Component {
public:
    struct OtherSettings {
        float lookSpeed = 5;
        float lookDistance = 30;
        bool requireInputForTurn = true;
        LayerMask aimDetectionLayers = 0;
    };

    Ref<AnimStates> AS_S;
    Ref<WeaponControl> Weap_Script;
    Ref<GameObject> cam;
    Ref<Camera> Mcamera;
    Ref<GameObject> AimBlockracker, AimBlockrackerLHS;  // near the gun, right and left shoulder
    float AimTrackDistance = 0.8f;
    bool AimBlock = false;  // the probe's last result
    OtherSettings other;

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    void probe();
    void lookStep();
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace sl
