#pragma once
// The soldier's root turns toward the point the camera looks at, lookDistance ahead of the camera
// holder (the camera's parent; a camera without one stands for itself). Yaw only: pitching the root
// with the camera would tip the whole soldier forward or back and point the cover and parkour
// probes, which follow his facing, into the floor or the sky.
namespace sl {

class Camera;
class Transform;

// Eases `root` toward that heading by deltaTime * speed this frame.
void turnToCameraLook(Transform& root, const Camera& camera, float lookDistance, float speed, float deltaTime);

}  // namespace sl
