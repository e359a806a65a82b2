#include "game/player/ParkourDetecter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/AnimStates.h"

namespace sl {

void ParkourDetecter::onFirstFrame() {
    AS_S = getComponent<AnimStates>();
    anim = gameObject().getComponentInChildren<Animator>();
    physics_ = engine().system<PhysicsWorld>();
    input_ = engine().system<InputSystem>();
}

void ParkourDetecter::onUpdate() {
    // The ground probe; trigger volumes (hit boxes, ladder volumes, pickups) are not ground.
    RayHit ground;
    const GameObject* probe = ParkourDetectorJump.get();
    if (probe && physics_ &&
        physics_->castRay(probe->transform().position(), probe->transform().forward(), 1.0f, Triggers::Skip, ground)) {
        PJump = true;
        GameObject* surface = ground.gameObject();
        if (surface && surface->compareTag("Slide")) {
            transform().setRotation(Quaternion::lerp(transform().rotation(), surface->transform().rotation(),
                                                     engine().time().deltaTime * 5.0f));
            Sliding = true;
        } else {
            Sliding = false;
        }
    } else {
        PJump = false;
        Sliding = false;
    }
    if (AnimStates* as = AS_S.get()) as->Falling = !PJump;
    if (Animator* a = anim.get()) a->setBool("Slide", Sliding);

    // The climb button: its keys and pad button, and the on-screen control that presses it too, so
    // that a touch screen can vault. A press behind the pause dialog does nothing.
    const bool paused = engine().time().timeScale <= 0.0f;
    if (input_ && !paused && input_->buttonPressed("Climb")) {
        Parkour();
    } else {
        PDense = false;
        PHigh = false;
        PLow = false;
    }
}

bool ParkourDetecter::obstacleRay(const GameObject* detector, RayHit& hit) {
    hit = RayHit{};
    if (!detector || !physics_) return false;
    const Transform& t = detector->transform();
    if (!physics_->castRay(t.position(), t.forward(), prkrdtector, Triggers::Skip, hit)) return false;
    const GameObject* obstacle = hit.gameObject();
    return obstacle && obstacle->compareTag("Parkour");
}

void ParkourDetecter::Parkour() {
    PLow = obstacleRay(ParkourDetector.get(), VaultHit);
    PHigh = obstacleRay(ParkourDetectorTop.get(), ClimbHit);
    PDense = obstacleRay(ParkourDetectorDense.get(), DenseHit);
}

void ParkourDetecter::describeState(StateOut& out) const {
    out.add("PLow", PLow);
    out.add("PHigh", PHigh);
    out.add("PDense", PDense);
    out.add("PJump", PJump);
    out.add("Sliding", Sliding);
    out.add("prkrdtector", prkrdtector);
    // Where the last climb press's rays met something (they keep it until the next press).
    out.add("VaultHit", VaultHit.point);
    out.add("ClimbHit", ClimbHit.point);
    out.add("DenseHit", DenseHit.point);
}

}  // namespace sl
