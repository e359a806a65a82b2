/*
 * Turns a character part of the way toward a point ahead of the camera's holder, or of the camera
 * itself when it has no parent.
 */
#include "game/player/TurnToCameraLook.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace sl {

void turnToCameraLook(Transform& root, const Camera& camera, float lookDistance, float speed, float deltaTime) {
    const Transform* holder = camera.transform().parent();
    if (!holder) holder = &camera.transform();
    const Vector3 lookPoint = holder->position() + holder->forward() * lookDistance;
    const Quaternion look = Quaternion::lookRotation(lookPoint - root.position(), Vector3::up());
    // Dropping x and z keeps only the heading, so a raised or lowered camera does not tilt the
    // body.
    const Quaternion yaw{0, look.y, 0, look.w};
    root.setRotation(Quaternion::lerp(root.rotation(), yaw, deltaTime * speed));
}

}  // namespace sl
