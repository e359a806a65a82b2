#pragma once
// The third-person camera rig. For now it follows its target from behind and above, looking at the
// target's shoulders; turning by drags, wall avoidance, aiming and shoulder switching are still to
// come.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace sl {

class GameObject;

class CameraRig : public Component {
public:
    enum class Shoulder { Right = 0, Left = 1 };

    Shoulder shoulder = Shoulder::Right;  // read by the player's animation bridge
    Ref<GameObject> target;
    Vector3 m_Offset{0.6f, 2.4f, -4.2f};  // in the target's frame: right, up, back
    float m_LookHeight = 1.5f;
    float m_FollowTime = 0.12f;           // seconds to catch up (smoothing)

    void onLateUpdate() override;
    // yaw and pitch of the camera in degrees (pitch above 0 looks down), its distance to the
    // target's look point in metres, and the target's name.
    void describeState(StateOut& out) const override;

private:
    Vector3 velocity_;
    bool placed_ = false;
};

}  // namespace sl
