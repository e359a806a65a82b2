#include "game/player/CompassDirectioninf.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/combat/WeaponControl.h"
#include "game/player/AnimStates.h"
#include "game/player/GlobalVars.h"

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
        AimBlock = false;
    }
    if (as->Aiming || as->InCover) lookStep();
}

void CompassDirectioninf::probe() {
    const GameObject* tracker = AS_S->RHS ? AimBlockracker.get() : AimBlockrackerLHS.get();
    if (!tracker || !physics_) {
        AimBlock = false;
        return;
    }
    RayHit hit;
    // Solid things only: a hit box or a pickup's volume does not push the gun aside.
    AimBlock = physics_->castRay(tracker->transform().position(), tracker->transform().forward(), AimTrackDistance,
                                 Triggers::Skip, hit);
}

void CompassDirectioninf::lookStep() {
    const Camera* camera = Mcamera.get();
    if (!camera) return;
    const Transform* holder = camera->transform().parent();
    if (!holder) holder = &camera->transform();
    const Vector3 lookPoint = holder->position() + holder->forward() * other.lookDistance;
    const Quaternion look = Quaternion::lookRotation(lookPoint - transform().position(), Vector3::up());
    // Yaw only: pitching the root with the camera would tip the whole soldier forward or back and
    // point the cover and parkour probes, which follow his facing, into the floor or the sky.
    const Quaternion yaw{0, look.y, 0, look.w};
    transform().setRotation(
        Quaternion::lerp(transform().rotation(), yaw, engine().time().deltaTime * other.lookSpeed));
}

void CompassDirectioninf::describeState(StateOut& out) const {
    out.add("AimBlock", AimBlock);
    out.add("AimTrackDistance", AimTrackDistance);
    out.add("lookSpeed", other.lookSpeed);
    out.add("lookDistance", other.lookDistance);
}

}  // namespace sl
