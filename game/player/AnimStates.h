#pragma once
// The player character's shared state record and its bridge to the animator. Input, cover, parkour,
// the aim limiter and the guns read and write its fields; once a frame it copies them into the
// animator, applies gravity through the character controller, turns parkour detections into vault
// and climb requests and pins the hand to the obstacle during those moves.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/math/Math.h"

namespace sl {

class CameraRig;
class CharacterController;
class ParkourDetecter;

class AnimStates : public Component {
public:
    Ref<Animator> anim;
    Ref<CameraRig> CamRig;
    Ref<ParkourDetecter> PD_S;
    Ref<CharacterController> controller;
    AnimatorStateInfo stateInfo;  // layer 0's current state, last sampled
    bool allowFire = true;
    bool RHS = true;        // the camera is over the right shoulder
    float Speed = 0.0f;     // forward input
    float Direction = 0.0f; // sideways input
    bool Sprint = false;
    bool ToggleRun = false; // doubles the input values
    float Turn = 0.0f;
    bool Aiming = false;
    bool Firing = false;
    bool Fighting = false;
    bool Aggressive = false;
    bool Falling = false;
    bool Vaulting = false;
    bool Climbing = false;
    bool GetUp = false;
    bool InCover = false;
    bool Scoped = false;
    bool Taunting = false;
    float verticalVelocity = 0.0f;  // units per second
    float gravity = 14.0f;          // units per second squared
    float jumpForce = 4.0f;
    float jumpForceDouble = 5.0f;
    float jumpForceNormal = 4.0f;
    Vector3 m_Target;  // where the left hand is matched during vault, climb and get-up

    static constexpr float m_VaultMatchTargetStart = 0.05f, m_VaultMatchTargetStop = 0.2f;
    static constexpr float m_ClimbMatchTargetStart = 0.05f, m_ClimbMatchTargetStop = 0.2f;

    // The gravity step: keeps the controller pressed to the ground, or falling.
    void JumpManager();

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    void ProcessMatchTarget();
    void ParkourStates();
    void AssignStates();
    // Root motion and match targets move the character through its controller, or straight through
    // anything while the controller is off (over an obstacle).
    void moveCharacter(const Vector3& delta, const Quaternion& turn);
    float parkourState() const;
};

}  // namespace sl
