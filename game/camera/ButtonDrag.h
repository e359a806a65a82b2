#pragma once
// A button that also looks: while a finger holds it, the camera rig takes its look movement from
// this button instead of the look field, so the thumb that holds fire can keep aiming by sliding.
// What else the button does (fire) is another component on the same object.
#include "engine/core/Handle.h"
#include "game/camera/FixedTouchField.h"

namespace sl {

class CameraRig;

class ButtonDrag : public FixedTouchField {
public:
    Ref<CameraRig> m_cameraRig;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace sl
