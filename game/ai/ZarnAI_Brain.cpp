/*
 * Runs a soldier's movement, facing and stance each frame and leaves the fight to AggresiveTasks.
 * onUpdate ends early for a dead soldier; otherwise it picks a destination from the waypoint or by
 * roaming, derives the angles, turns the body model, measures speed, and sets pace and stance.
 * newPos, instantaneousSpeed, aimMode and crouchMode are written late in one update and read early
 * in the next, so reordering the steps changes which frame they describe.
 */
#include "game/ai/ZarnAI_Brain.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/Health.h"
#include "game/combat/WeaponInfo.h"

#include <cmath>

namespace sl {
namespace {

// Signed angle from `forward` to `d` about the vertical, in degrees, with the cross product that
// gives its sign: negative when `d` lies to the left.
float signedYawAngle(const Vector3& forward, const Vector3& d, Vector3& crossOut) {
    // The size is the full angle in space; the cross product only supplies the sign. With forward
    // (0,0,1), d (1,0,0) gives y = 1 and +90, while d (-1,0,0) gives -90.
    float a = Vector3::angle(forward, d);
    crossOut = Vector3::cross(forward, d);
    if (crossOut.y < 0) a = -a;
    return a;
}

bool sameRotation(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. For unit quaternions the limit is
    // about 0.16 degrees.
    return std::fabs(Quaternion::dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace

ZarnAI_Brain::ZarnAI_Brain() = default;

// Agent is filled on the first frame, so an enable before that has to look it up itself.
void ZarnAI_Brain::onEnable() {
    // A soldier that comes back from the pool was stopped when it died: it walks again.
    if (NavAgent* agent = Agent ? Agent.get() : getComponent<NavAgent>()) agent->resume();
}

void ZarnAI_Brain::onFirstFrame() {
    Agent = getComponent<NavAgent>();
    rb = getComponent<RigidBody>();
    if (Player) anim = Player->getComponent<Animator>();
    CC = getComponent<CapsuleCollider>();
    if (Gun) weapon_ = Gun->getComponent<WeaponInfo>();
    if (WeaponInfo* w = weapon_.get()) w->GunUser = Player;
    navigation_ = engine().system<Navigation>();
    if (Animator* a = anim.get()) {
        deadParam_ = a->parameterIndex("Dead");
        bzWepParam_ = a->parameterIndex("BZWep");
    }
}

Vector3 ZarnAI_Brain::RandomNavSphere(const Vector3& origin, float dist, unsigned layermask) {
    // The random point may lie off the mesh, so it is moved to the nearest mesh point within
    // another `dist`: with 10, the result can be up to 20 from `origin`.
    const Vector3 random = engine().random().insideUnitSphere() * dist + origin;
    NavPosition hit;
    if (navigation_ && navigation_->nearestPosition(random, dist, layermask, hit)) return hit.position;
    return random;
}

void ZarnAI_Brain::onUpdate() {
    const float dt = engine().time().deltaTime;
    Animator* a = anim.get();
    NavAgent* agent = Agent.get();
    if (Health* h = health.get(); h && !h->alive) {
        // A dead soldier keeps its capsule and agent running until the animator's "Dead" is set.
        if (a && deadParam_ >= 0 && a->getBool(deadParam_)) {
            if (CapsuleCollider* cc = CC.get()) cc->setEnabled(false);
            if (agent) agent->stop();
        }
        return;
    }

    if (GameObject* wp = waypoint.get()) {
        MoveTarget = wp->transform().position();
        if (agent) {
            // The marker moves while the player is seen, so the destination is renewed every
            // frame. By default a waypoint that is also the Target is approached to 10 units; once
            // the sight clears Target, the distance drops to 2 and the soldier walks up to the
            // marker.
            agent->setDestination(MoveTarget);
            agent->setStoppingDistance(Target && Target.get() == wp ? DistanceToTarget : DistanceToWaypoint);
        }
        movementTurnAngle();
    } else {
        roam(dt);
    }

    // Undoes the switch-off at death when the soldier lives again.
    if (CapsuleCollider* cc = CC.get()) cc->setEnabled(true);

    aimAngles(dt);
    rotateBody(dt);
    if (agent) newPos = agent->velocity() * 1.0f + transform().position();
    current_pos = transform().position();
    // With dt 0 the last speed stands, which avoids a division by zero.
    if (dt > 0) instantaneousSpeed = (current_pos - last_pos).magnitude() / dt;
    last_pos = current_pos;
    AggresiveTasks();
    // The threshold is the product of the two ranges: with the defaults 20 and 40, a remaining
    // path under 800 gives walkSpeed.
    if (agent) agent->setSpeed(agent->remainingPathDistance() < RunningRange * ShootingRange ? walkSpeed : RunSpeed);
    coverStance();
}

void ZarnAI_Brain::roam(float dt) {
    timer += dt;
    // The timer advances only without a waypoint and keeps its value through a chase. A
    // wanderTimer of 0 picks a new destination every frame.
    if (timer < wanderTimer) return;
    const Vector3 destination = RandomNavSphere(transform().position(), wanderRadius, kAllAreas);
    MoveTarget = destination;
    if (NavAgent* agent = Agent.get()) {
        agent->setDestination(destination);
        agent->setStoppingDistance(0);
    }
    timer = 0;
}

void ZarnAI_Brain::movementTurnAngle() {
    const Vector3 d = newPos - transform().position();
    // At a speed of 1 or less the soldier counts as heading straight ahead.
    if (instantaneousSpeed > 1 && Player) angle = signedYawAngle(Player->transform().forward(), d, crossAngle);
    else angle = 0;
    Turn = angle - OffsetXAngle;
}

void ZarnAI_Brain::aimAngles(float dt) {
    GameObject* target = Target.get();
    if (!target) return;
    const Vector3 d = target->transform().position() - transform().position();
    if (GameObject* body = Player.get()) {
        const Quaternion look = Quaternion::lookRotation(d);
        // Dropping x and z and normalizing leaves only the turn about the vertical axis.
        const Quaternion yaw = Quaternion(0, look.y, 0, look.w).normalized();
        const Quaternion current = body->transform().rotation();
        // If this frame's small blend toward the target would not noticeably move the body, it
        // already faces the target closely enough and turn is 0. A longer frame blends further,
        // which narrows that zone.
        if (sameRotation(Quaternion::lerp(current, yaw, 2.0f * dt), current)) turn = 0;
        else turn = signedYawAngle(body->transform().forward(), d, cross);
    }
    Angle = turn - (crouchMode ? OffsetXcrouch : OffsetX);
    const Vector3 up = transform().up();
    TurnY = Vector3::angle(up, d);
    crossY = Vector3::cross(up, d);
    // A level target has TurnY 90 and a higher one less: with an offset of 90, a TurnY of 60 gives
    // AngleY +30, so positive means up.
    AngleY = -(TurnY - (crouchMode ? OffsetYcrouch : OffsetY));
}

void ZarnAI_Brain::rotateBody(float dt) {
    GameObject* body = Player.get();
    if (!body) return;
    Transform& t = body->transform();
    if (aimMode) {
        GameObject* target = Target.get();
        if (!target || (transform().position() - target->transform().position()).sqrMagnitude() <= 1.0f) return;
        Vector3 d = target->transform().position() - t.position();
        d.y = 0;
        // With turnSpeed 5 and dt 0.02 the blend factor is 0.1, a tenth of the way, so the turn
        // slows as it nears its goal.
        t.setRotation(Quaternion::lerp(t.rotation(), Quaternion::lookRotation(d), dt * turnSpeed));
    } else if (instantaneousSpeed > 1) {
        const Vector3 d = newPos - transform().position();
        t.setRotation(Quaternion::lerp(t.rotation(), Quaternion::lookRotation(d), dt * turnSpeed));
    }
}

void ZarnAI_Brain::coverStance() {
    if (!canCover || !navigation_) return;
    const AreaMask mask = Navigation::areaMask(navigation_->areaIndex("cover"));
    NavPosition hit;
    // Only whether a point exists matters: "cover" mesh within 2 units means crouching. Without
    // canCover, crouchMode is left as it was.
    crouchMode = navigation_->nearestPosition(transform().position(), 2.0f, mask, hit);
}

void ZarnAI_Brain::describeState(StateOut& out) const {
    const auto nameOf = [](const Ref<GameObject>& o) { return o ? std::string_view(o->name()) : std::string_view(); };
    out.add("position", transform().position());
    out.add("waypoint", nameOf(waypoint));
    out.add("target", nameOf(Target));
    out.add("Target", nameOf(Target));
    out.add("hasTarget", hasTarget);
    out.add("aimMode", aimMode);
    out.add("fireMode", fireMode);
    out.add("crouchMode", crouchMode);
    out.add("canCover", canCover);
    out.add("instantaneousSpeed", instantaneousSpeed);
    out.add("m_isAttackOnPos", m_isAttackOnPos);
    out.add("Angle", Angle);
    out.add("AngleY", AngleY);
    out.add("turn", turn);
    out.add("Turn", Turn);
    out.add("angle", angle);
    out.add("TurnY", TurnY);
    out.add("timer", timer);
    out.add("damage", damage);
    out.add("newPos", newPos);
    out.add("MoveTarget", MoveTarget);
    out.add("current_pos", current_pos);
    out.add("last_pos", last_pos);
    out.add("stateInfo", stateInfo);
    // What the agent was told: its speed (walkSpeed or RunSpeed) and stopping distance.
    const NavAgent* agent = Agent.get();
    out.add("agentSpeed", agent ? agent->speed() : 0.0f);
    out.add("stoppingDistance", agent ? agent->stoppingDistance() : 0.0f);
    out.add("agentStopped", agent && agent->stopped());
    // The soldier's settings, as the wave manager and the template left them.
    out.add("GunIsRifle", GunIsRifle);
    out.add("DamageMultiplier", DamageMultiplier);
    out.add("wanderRadius", wanderRadius);
    out.add("wanderTimer", wanderTimer);
    out.add("DistanceToTarget", DistanceToTarget);
    out.add("DistanceToWaypoint", DistanceToWaypoint);
    out.add("walkSpeed", walkSpeed);
    out.add("RunSpeed", RunSpeed);
    out.add("turnSpeed", turnSpeed);
    out.add("ShootingRange", ShootingRange);
    out.add("RunningRange", RunningRange);
}

}  // namespace sl
