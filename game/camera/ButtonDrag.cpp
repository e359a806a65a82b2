/*
 * Flags the camera rig while the button is held, which makes its lookDelta() sample the rig's
 * button drag; the base class still receives both events.
 */
#include "game/camera/ButtonDrag.h"

#include "game/camera/CameraRig.h"

namespace sl {

void ButtonDrag::onPointerDown(const PointerEvent& e) {
    if (CameraRig* rig = m_cameraRig.get()) rig->m_shootAndDrag = true;
    FixedTouchField::onPointerDown(e);
}

void ButtonDrag::onPointerUp(const PointerEvent& e) {
    if (CameraRig* rig = m_cameraRig.get()) rig->m_shootAndDrag = false;
    FixedTouchField::onPointerUp(e);
}

}  // namespace sl
