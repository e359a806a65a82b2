/*
 * Builds the camera rig as a chain of objects, rig, pivot, holder and camera, so that turning or
 * moving a parent carries the camera along. The same offsets are then copied into the components
 * that move the camera at run time, which keeps the built pose and their settings in step.
 */
#include "content/levels/CameraRigBuilder.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/camera/CamLight.h"
#include "game/camera/CamReposition.h"
#include "game/camera/CameraRig.h"

namespace sl {

namespace {
// Over the shoulder: the camera sits this far to the side, above the pivot and behind it.
constexpr float kShoulderSide = 0.55f;
constexpr float kPivotHeight = 1.55f;
constexpr float kHeight = 0.25f, kBack = -3.2f;
// Aiming brings the camera in close over the shoulder.
constexpr float kAimHeight = 0.15f, kAimBack = -1.6f;
}  // namespace

BuiltCameraRig buildCameraRig(Engine& engine, const Vector3& start) {
    GameObject& rigObject = engine.createObject("CameraRig");
    rigObject.transform().setPosition(start);
    GameObject& pivot = engine.createObject("Pivot", &rigObject.transform());
    pivot.transform().setLocalPosition({0, kPivotHeight, 0});
    GameObject& holder = engine.createObject("CameraHolder", &pivot.transform());
    // With the rig unturned, the camera starts at start + (0.55, 1.55 + 0.25 = 1.8, -3.2), the
    // right-shoulder pose set below.
    holder.transform().setLocalPosition({kShoulderSide, kHeight, kBack});
    GameObject& cameraObject = engine.createObject("Main Camera", &holder.transform());
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.isMain = true;

    CameraRig& rig = rigObject.addComponent<CameraRig>();
    rig.cameraSettings.camPositionOffsetRight = {kShoulderSide, kHeight, kBack};
    rig.cameraSettings.camPositionOffsetLeft = {-kShoulderSide, kHeight, kBack};
    // Read from the rig's settings, so the CameraRig must be added first.
    camera.fieldOfView = rig.cameraSettings.fieldOfView;
    CamReposition& reposition = rigObject.addComponent<CamReposition>();
    // Must match the holder's height and distance, or leaving aim would settle on a different
    // pose.
    reposition.Ydefault = kHeight;
    reposition.Zdefault = kBack;
    reposition.Yaim = kAimHeight;
    reposition.Zaim = kAimBack;
    cameraObject.addComponent<CamLight>();
    return {rig, camera};
}

}  // namespace sl
