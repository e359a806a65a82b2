/*
 * Links the aiming state to the guns and to the character's facing. Each update first hands
 * WeaponControl the stored AimBlock, then refreshes it by a ray or clears it, and last turns the
 * character. AS_S must be assigned beforehand, since it is not looked up here and without it the
 * update does nothing.
 */
#include "game/player/CompassDirectioninf.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/combat/WeaponControl.h"
#include "game/player/AnimStates.h"
#include "game/player/GlobalVars.h"
#include "game/player/TurnToCameraLook.h"

namespace sl {

void CompassDirectioninf::onFirstFrame() {
    if (const AnimStates* as = AS_S.get())
        if (const GlobalVars* vars = as->gameObject().getComponent<GlobalVars>()) {
            cam = vars->cam;
            Mcamera = vars->Mcamera;
        }
    physics_ = engine().system<PhysicsWorld>();
}

void CompassDirectioninf::onUpdate() {
    const AnimStates* as = AS_S.get();
    if (!as) return;
    if (WeaponControl* guns = Weap_Script.get()) guns->BlockedAim = AimBlock;  // last frame's probe
    if (as->Aiming) {
        probe();
    } else {
        // If aiming stops in frame 10, the guns still receive frame 9's result then and get false
        // in frame 11.
        AimBlock = false;
    }
    if (as->Aiming || as->InCover) lookStep();
}

void CompassDirectioninf::probe() {
    // AS_S needs no check here because onUpdate calls this only after finding it.
    const GameObject* tracker = AS_S->RHS ? AimBlockracker.get() : AimBlockrackerLHS.get();
    if (!tracker || !physics_) {
        // With nothing to probe from, the aim counts as free.
        AimBlock = false;
        return;
    }
    RayHit hit;
    // Solid things only: a hit box or a pickup's volume does not push the gun aside.
    AimBlock = physics_->castRay(tracker->transform().position(), tracker->transform().forward(), AimTrackDistance,
                                 Triggers::Skip, hit);
}

void CompassDirectioninf::lookStep() {
    if (const Camera* camera = Mcamera.get())
        turnToCameraLook(transform(), *camera, other.lookDistance, other.lookSpeed, engine().time().deltaTime);
}

void CompassDirectioninf::describeState(StateOut& out) const {
    out.add("AimBlock", AimBlock);
    out.add("AimTrackDistance", AimTrackDistance);
    out.add("lookSpeed", other.lookSpeed);
    out.add("lookDistance", other.lookDistance);
}

}  // namespace sl
