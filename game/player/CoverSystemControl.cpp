/*
 * Runs cover as a toggle that is checked again every frame. coverInput probes for a wall and sets
 * Cover, onUpdate copies it to AnimStates and may still cancel it, and edgeRays and the animator
 * calls follow from the result. CoverDhukse remembers that the entry trigger was sent, so entry
 * and exit each fire once per change. The probe length picked near the end of an update serves the
 * next frame's probe.
 */
#include "game/player/CoverSystemControl.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Health.h"
#include "game/player/AnimStates.h"

namespace sl {

void CoverSystemControl::onFirstFrame() {
    if (!anim) anim = gameObject().getComponentInChildren<Animator>();
    AS_Script = getComponent<AnimStates>();
    // Must be saved before the first onUpdate, which overwrites cvrdtector every frame.
    cvrddetectordefault = cvrdtector;
    health_ = getComponent<Health>();
    physics_ = engine().system<PhysicsWorld>();
    input_ = engine().system<InputSystem>();
}

void CoverSystemControl::SlideToCover() {
    if (Animator* a = anim.get()) a->setTrigger("StartCover");
}

void CoverSystemControl::GetOutOfCover() {
    if (Animator* a = anim.get()) a->setTrigger("ExitCover");
}

float CoverSystemControl::parkourState() const {
    const Animator* a = anim.get();
    return a ? a->getFloat("ParkourState") : 0.0f;
}

// All probes point along the character's own forward; the given object supplies only the starting
// position. The hit is cleared first so that no earlier wall survives a failed probe.
bool CoverSystemControl::ray(const GameObject* from, float length, LayerMask layers, RayHit& hit) const {
    hit = RayHit{};
    if (!from || !physics_) return false;
    return physics_->castRay(from->transform().position(), transform().forward(), length, Triggers::Skip, hit, layers);
}

void CoverSystemControl::onUpdate() {
    AnimStates* as = AS_Script.get();
    if (!as) return;
    const Health* health = health_.get();
    // A character without a Health component counts as alive.
    if (!health || health->alive) {
        coverInput();
    } else {
        Cover = false;
    }
    // Copied before the cancels below, so cover broken by them shows in InCover one frame later.
    as->InCover = Cover;
    if (Cover) {
        if (parkourState() > 0.8f) Cover = false;
        if (as->Sprint && as->Speed < 0) Cover = false;  // sprinting backward breaks cover
        // Runs after the cancels so that the open-end flags clear in the same frame cover breaks.
        edgeRays();
        if (Cover && !CoverDhukse) {
            CoverDhukse = true;
            if (Animator* a = anim.get()) a->setTrigger("StartCover");
        }
        if (!Cover) exitStep();
    } else {
        CoverFull = false;
        exitStep();
    }
    // Sprinting forward probes 5 units ahead instead of 4 by default, until doneSlidin ends the
    // longer reach.
    cvrdtector = as->Speed > 0 && as->Sprint && !doneSlidin ? cvrdtectorSprint : cvrddetectordefault;
    if (CloseCall) doneSlidin = true;
    // Has to follow the CloseCall line: out of cover the reset wins, which lets the next sprint
    // use the long probe again.
    if (!Cover) doneSlidin = false;
    if (Animator* a = anim.get()) {
        a->setBool("CloseCCall", CloseCall);
        a->setBool("CoverFull", CoverFull);
    }
}

void CoverSystemControl::exitStep() {
    if (!CoverDhukse) return;
    CoverDhukse = false;
    // The latch is cleared even when the trigger is held back. Cover broken at a ParkourState of
    // 0.9 ends without "ExitCover", leaving the parkour move undisturbed.
    if (parkourState() < 0.1f)
        if (Animator* a = anim.get()) a->setTrigger("ExitCover");
}

void CoverSystemControl::coverInput() {
    // Comes before the new probe, so it works with the wall point found in the previous frame.
    slideMatchTarget();
    const bool hit = ray(CoverDetector.get(), cvrdtector, CastLayer, Coverhit);
    // A press behind the pause dialog does not count.
    const bool pressed = input_ && engine().time().timeScale > 0.0f && input_->buttonPressed("TakeCover");
    // Losing the wall ends cover without a button press.
    if (!hit) {
        CloseCall = false;
        Cover = false;
    } else if (pressed) {
        // Squares are compared to avoid a root: with a close distance of 2, a wall 1.5 away gives
        // 2.25 <= 4 and is a close call, one 3 away gives 9 and is not.
        const float d2 = (transform().position() - Coverhit.point).sqrMagnitude();
        Cover = !Cover;
        CloseCall = d2 <= cvrdCloseDist * cvrdCloseDist;
    }
    // The normal points out of the wall, so its negative faces it. Cover can be true here only if
    // this frame's probe hit.
    if (Cover) faceWall(-Coverhit.normal.normalized());
}

// One turning step a frame toward facing the wall, none while aiming.
void CoverSystemControl::faceWall(const Vector3& direction) {
    const AnimStates* as = AS_Script.get();
    if (!Cover || (as && as->Aiming)) return;
    const Quaternion facing = Quaternion::lookRotation(direction, transform().up());
    // Covers a share of the remaining turn: at 0.02 s a frame, 0.16 of it, so the turn slows as it
    // nears the wall.
    transform().setRotation(Quaternion::lerp(transform().rotation(), facing, engine().time().deltaTime * 8.0f));
    ++facingTurns_;
}

void CoverSystemControl::edgeRays() {
    // A local hit keeps these rays from overwriting Coverhit, which the slide still needs.
    RayHit hit;
    CoverFull = ray(CoverDetectorUp.get(), cvrdCloseDist, Layers::kDefaultRayMask, hit);
    const bool left = ray(CoverDetectorLeft.get(), cvrdCloseDist, Layers::kDefaultRayMask, hit);
    const bool right = ray(CoverDetectorRight.get(), cvrdCloseDist, Layers::kDefaultRayMask, hit);
    if (!Cover) {
        CoverOutLeft = false;
        CoverOutRight = false;
    } else {
        // A side ray that misses means the wall has ended there.
        CoverOutLeft = !left;
        CoverOutRight = !right;
    }
}

void CoverSystemControl::slideMatchTarget() {
    Animator* a = anim.get();
    if (!a || a->isInTransition(0)) return;
    stateInfo = a->currentState(0);
    for (const char* state : {"SlideRHS", "SlideLHS"}) {
        if (!stateInfo.isName(state)) continue;
        // A point at the origin is taken as no wall found, and the foot is left unpinned.
        if (Coverhit.point == Vector3{0, 0, 0}) continue;
        a->matchTarget(Coverhit.point, Quaternion::identity(), AvatarTarget::RightFoot, MatchTargetWeights{{1, 1, 1}, 0},
                       m_CoverMatchTargetStart, m_CoverMatchTargetStop);
    }
}

void CoverSystemControl::describeState(StateOut& out) const {
    out.add("CoverDhukse", CoverDhukse);
    out.add("Coverhit", Coverhit.point);
    out.add("CloseCall", CloseCall);
    out.add("Cover", Cover);
    out.add("CoverFull", CoverFull);
    out.add("CoverOutLeft", CoverOutLeft);
    out.add("CoverOutRight", CoverOutRight);
    out.add("cvrdtector", cvrdtector);
    out.add("cvrddetectordefault", cvrddetectordefault);
    out.add("cvrdtectorSprint", cvrdtectorSprint);
    out.add("cvrdCloseDist", cvrdCloseDist);
    out.add("doneSlidin", doneSlidin);
}

}  // namespace sl
