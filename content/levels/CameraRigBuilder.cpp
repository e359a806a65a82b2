#include "content/levels/CameraRigBuilder.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraRig.h"

namespace sl {

namespace {
// Over the shoulder: the camera sits this far to the side, above the pivot and behind it.
constexpr float kShoulderSide = 0.55f;
constexpr float kPivotHeight = 1.55f;
constexpr float kHeight = 0.25f, kBack = -3.2f;
}  // namespace

CameraRig& buildCameraRig(Engine& engine, const Vector3& start) {
    GameObject& rigObject = engine.createObject("CameraRig");
    rigObject.transform().setPosition(start);
    GameObject& pivot = engine.createObject("Pivot", &rigObject.transform());
    pivot.transform().setLocalPosition({0, kPivotHeight, 0});
    GameObject& holder = engine.createObject("CameraHolder", &pivot.transform());
    holder.transform().setLocalPosition({kShoulderSide, kHeight, kBack});
    GameObject& cameraObject = engine.createObject("Main Camera", &holder.transform());
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.isMain = true;

    CameraRig& rig = rigObject.addComponent<CameraRig>();
    rig.cameraSettings.camPositionOffsetRight = {kShoulderSide, kHeight, kBack};
    rig.cameraSettings.camPositionOffsetLeft = {-kShoulderSide, kHeight, kBack};
    camera.fieldOfView = rig.cameraSettings.fieldOfView;
    return rig;
}

}  // namespace sl
