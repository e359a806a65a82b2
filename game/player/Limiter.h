#pragma once
// Whether the player may fire while in cover: only while the camera's aim lies within 20 degrees
// left to 120 degrees right of where the character faces (AnimStates::allowFire).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"

namespace sl {

class AnimStates;
class Camera;
class GameObject;

class Limiter : public Component {
public:
    struct OtherSettings {
        float lookSpeed = 10;  // rewritten to 2 every frame
        float lookDistance = 30;
        bool requireInputForTurn = true;
        LayerMask aimDetectionLayers = 0;
    };

    float Turn = 0;  // signed degrees from the facing to the aim direction (right positive)
    Vector3 cross;
    Ref<AnimStates> AnimST;
    OtherSettings other;
    Ref<GameObject> cam;
    Ref<Camera> Mcamera;

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;
};

}  // namespace sl
