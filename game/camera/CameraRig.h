#pragma once
// The third-person camera of the levels. It follows the player's character, turns around it by
// drags on the look field (yaw freely, pitch within limits), holds the camera behind one shoulder,
// pulls the camera in when a wall comes between the character and the camera, hides the
// character's body when the camera comes too close and eases the field of view for zooming.
//
// The rig is a small hierarchy: this object follows the character; its first child, the pivot,
// carries yaw and pitch; the main camera's parent (the holder, somewhere under the pivot) sits at
// the shoulder offset.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

#include <string>
#include <vector>

namespace sl {

class AnimStates;
class ButtonDrag;
class Camera;
class DesktopLook;
class FixedTouchField;
class LookSensitivity;
class GameObject;
class InputSystem;
class PhysicsWorld;
class Renderer;
class Transform;
class VirtualButton;

class CameraRig : public Component {
public:
    enum class Shoulder { Right = 0, Left = 1 };

    struct CameraSettings {
        Vector3 camPositionOffsetLeft{0, 0, 0};   // holder's local position, left shoulder
        Vector3 camPositionOffsetRight{0, 0, 0};  // and right shoulder
        Ref<Camera> UICamera;                     // follows the main camera's field of view
        float mouseXSensitivity = 5;              // yaw gain on horizontal drag
        float mouseYSensitivity = 5;              // pitch gain on vertical drag
        float minAngle = -30;                     // lowest pitch (negative looks up)
        float maxAngle = 70;                      // highest pitch (positive looks down)
        float rotationSpeed = 5;                  // rate of the pivot's turn toward the target angles
        float maxCheckDist = 0.1f;                // radius of the wall-check sphere
        float fieldOfView = 70;
        float zoomFieldOfView = 37;
        float zoomSpeed = 3;
        float hideMeshWhenDistance = 0.5f;        // the body is hidden at or below this distance
    };
    // The virtual button of the touch screen's AIM button: it zooms as the devices' aimButton does.
    static constexpr const char* kOnScreenZoomButton = "Zoom";
    struct InputSettings {
        std::string aimButton = "Fire2";             // direct device button: zoom while held
        std::string switchShoulderButton = "Fire4";  // virtual button: swap shoulders
    };
    struct MovementSettings {
        float movementLerpSpeed = 5;  // follow and offset easing; rewritten every frame
    };

    Ref<GameObject> target;  // the followed character, set by the level controller
    bool autoTargetPlayer = false;
    LayerMask wallLayers = Layers::kDefaultRayMask;
    Ref<FixedTouchField> m_fixedTouchField;
    Ref<ButtonDrag> m_buttonDrag;
    bool m_shootAndDrag = false;  // the drag button is held
    Shoulder shoulder = Shoulder::Right;
    CameraSettings cameraSettings;
    InputSettings input;
    MovementSettings movement;

    // The player's look speed: every drag is multiplied by m_lookGain, or by m_aimLookGain while
    // the character aims or the view is zoomed (LookSensitivity turns the stored settings into
    // these gains).
    float m_lookGain = 1;
    float m_aimLookGain = 1;
    Ref<LookSensitivity> m_lookSensitivity;  // sets the two gains before each turn; may be empty
    // Mouse and gamepad look on a desktop, added to the touch drag; may be empty.
    Ref<DesktopLook> m_desktopLook;

    Camera* mainCamera() const { return mainCamera_.get(); }
    Transform* pivot() const;
    float yaw() const { return newX; }
    float pitch() const { return newY; }
    // Puts the accumulated angles somewhere (a level aiming the camera, tests); the pivot turns
    // toward them at its usual rate.
    void setLookAngles(float yawDegrees, float pitchDegrees);

    void SwitchShoulders();

    void onFirstFrame() override;
    void onUpdate() override;
    void onLateUpdate() override;
    // The accumulated yaw and pitch in degrees (pitch above 0 looks down; also as newX and newY),
    // the camera holder's distance from the pivot in metres, the target's name, the pivot's local
    // angles, the holder's local place, the shoulder offsets, the shoulder, the view, whether the
    // drag button looks, the follow rate and whether the body is hidden.
    void describeState(StateOut& out) const override;

private:
    void rotate();
    void checkWalls();
    void hideBodyWhenClose();
    void zoom();
    void refreshTargetParts();
    Vector2 lookDelta() const;
    bool zoomHeld() const;

    float newX = 0, newY = 0;
    const VirtualButton* onScreenZoom_ = nullptr;  // the on-screen AIM button's virtual "Zoom"
    bool zoomed_ = false;  // the zoom button is held this frame
    bool bodyHidden_ = false;  // the camera is too close: the character's body is hidden
    InputSystem* input_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    Ref<Camera> mainCamera_;
    Ref<GameObject> pivot_;
    // Looked up again only when the target changes.
    Ref<GameObject> partsOf_;
    Ref<AnimStates> targetStates_;
    std::vector<Ref<Renderer>> bodyRenderers_;
};

}  // namespace sl
