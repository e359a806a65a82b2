#pragma once
// The level's camera rig: the rig object that follows the player, its pivot at shoulder height, the
// camera holder at the shoulder offset and the main camera, with the aim repositioner beside the
// rig and the street-light switch on the camera.
#include "engine/math/Math.h"

namespace sl {

class Camera;
class CameraRig;
class Engine;

struct BuiltCameraRig {
    CameraRig& rig;
    Camera& camera;  // the main camera, under the rig's holder
};

BuiltCameraRig buildCameraRig(Engine& engine, const Vector3& start);

}  // namespace sl
