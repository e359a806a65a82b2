#include "game/player/Limiter.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/render/Camera.h"
#include "game/player/AnimStates.h"
#include "game/player/GlobalVars.h"

namespace sl {

void Limiter::onFirstFrame() {
    AnimST = getComponent<AnimStates>();
    if (const GlobalVars* vars = getComponent<GlobalVars>()) {
        cam = vars->cam;
        Mcamera = vars->Mcamera;
    }
}

void Limiter::onUpdate() {
    AnimStates* as = AnimST.get();
    if (!as) return;
    as->allowFire = !as->InCover || (Turn < 120 && Turn > -20);  // last frame's angle
    other.lookSpeed = 2;
    const Camera* camera = Mcamera.get();
    if (!camera) return;
    // The aim runs 45 degrees right of the view, so the sector is lopsided toward the right.
    const Vector3 aim = camera->transform().right() + camera->transform().forward();
    const Quaternion look = Quaternion::lookRotation(aim);
    const Quaternion yaw{0, look.y, 0, look.w};
    const Quaternion current = transform().rotation();
    const Quaternion step = Quaternion::lerp(current, yaw, engine().time().deltaTime * other.lookSpeed);
    // "Already facing it": this frame's step is too small to count as a turn (the engine's rotation
    // tolerance). Exact float equality would almost never hold, and the angle below would then
    // report the camera's pitch as a turn while the soldier faces the aim's heading.
    if (Quaternion::angle(step, current) == 0.0f) {
        Turn = 0;
        return;
    }
    const Vector3 forward = transform().forward();
    Turn = Vector3::angle(forward, aim);
    cross = Vector3::cross(forward, aim);
    if (cross.y < 0) Turn = -Turn;
}

void Limiter::describeState(StateOut& out) const {
    out.add("Turn", Turn);
    out.add("cross", cross);
    out.add("lookSpeed", other.lookSpeed);
}

}  // namespace sl
