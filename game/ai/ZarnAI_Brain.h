#pragma once
// The enemy soldier's brain, run once per frame. It walks the soldier over the navigation mesh (to
// `waypoint`, or to random points while roaming), picks walking or running speed, turns the body
// model toward where it goes or what it aims at, works out the aim and turn angles the animator
// blends on, crouches near "cover" areas, and fights: aims at `Target`, fires when the animator's
// shooting layer is in the gun's shooting state.
//
// There is no state variable: the behaviour follows from `waypoint` (where to go; set by its sight)
// and `Target` (what to aim at; set by its sight, by its Health when hurt, cleared by the wave
// manager on spawn). The root carries the brain, the agent, the capsule, the rigid body and the
// Health; `Player` is the body model (a child) with the animator, the transform the brain turns.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <string_view>

namespace sl {

class Animator;
class AudioSource;
class CapsuleCollider;
class GameObject;
class Health;
class NavAgent;
class Navigation;
class RigidBody;
class StateOut;
class WeaponInfo;
struct AnimatorStateInfo;

class ZarnAI_Brain : public Component {
public:
    Ref<GameObject> waypoint;  // where to walk, or empty
    Ref<GameObject> Target;    // what to aim at, or empty
    Ref<Animator> anim;        // the body model's animator (first frame)
    std::string_view stateInfo;  // name of the state layer 2 was last seen in
    Ref<GameObject> Gun;       // the soldier's gun (carries a WeaponInfo); without it no aiming, no fire
    Ref<GameObject> HandPosition;  // the hand bone the gun is held in
    bool GunIsRifle = true;    // picks "Shoot Rifle" or "Shoot Pistol"
    float DamageMultiplier = 0.5f;  // on the gun's damage
    Ref<NavAgent> Agent;       // own agent (first frame)
    Ref<CapsuleCollider> CC;   // own capsule (first frame)
    float damage = 0;          // damage of the last shot
    Ref<Health> health;
    float wanderRadius = 0;    // radius of random roaming destinations
    float wanderTimer = 0;     // seconds between them
    float DistanceToTarget = 10;   // stopping distance when chasing the target
    float DistanceToWaypoint = 2;  // otherwise
    float walkSpeed = 2;
    float RunSpeed = 5;
    float turnSpeed = 5;
    float OffsetX = 0, OffsetY = 0;               // aim angle offsets, standing
    float OffsetXcrouch = 0, OffsetYcrouch = 0;   // and crouching
    float OffsetXAngle = 0;    // offset of the movement turn angle
    float ShootingRange = 40;  // firing distance; with RunningRange the run threshold
    float RunningRange = 20;
    bool canCover = false;     // crouches near "cover" areas
    bool m_isAttackOnPos = false;  // fires at any distance (set by the wave manager from the spawn point)
    float instantaneousSpeed = 0;  // measured speed of the root, units per second
    float Angle = 0;           // signed horizontal aim angle minus its offset
    float AngleY = 0;          // vertical aim angle
    float turn = 0;            // signed horizontal angle to the target
    Vector3 cross;
    float Turn = 0;            // signed movement turn angle minus OffsetXAngle
    float angle = 0;           // signed movement turn angle
    Vector3 crossAngle;
    bool aimMode = false;
    bool crouchMode = false;
    bool fireMode = false;
    bool hasTarget = false;    // permission to fire, from the sight every frame
    float TurnY = 0;           // angle between the root's up and the target direction
    Vector3 crossY;
    Vector3 newPos;            // one second ahead along the agent's velocity
    Ref<RigidBody> rb;         // own rigid body (first frame)
    float timer = 0;           // roaming timer, seconds
    Ref<GameObject> Player;    // the body model (carries the animator)
    Vector3 current_pos, last_pos;
    Vector3 MoveTarget;        // last destination given to the agent
    Ref<AudioSource> m_audioVfx;  // plays the gun's sounds

    ZarnAI_Brain();

    // A point on the navigation mesh near a random point within `dist` of `origin`, on `layermask`'s
    // areas; where no mesh point is near, the random point itself comes back (as the brain uses it).
    Vector3 RandomNavSphere(const Vector3& origin, float dist, unsigned layermask);

    void onEnable() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    void roam(float dt);
    void movementTurnAngle();
    void aimAngles(float dt);
    void rotateBody(float dt);
    void coverStance();
    // Combat: aim and fire decisions, the fire check on layer 2, the gun kept in the hand.
    void AggresiveTasks();
    void FireDetect(std::string_view StateName);
    void Shoot(WeaponInfo& gun);

    Navigation* navigation_ = nullptr;
    Ref<WeaponInfo> weapon_;
    int deadParam_ = -1, bzWepParam_ = -1;
};

}  // namespace sl
