/*
 * Splits the stick's signed sideways push into two one-sided axes: a push of -0.4 writes 0 to
 * "CoverRight" and -0.4 to "CoverLeft".
 */
#include "game/camera/StickCoverAxes.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/camera/Joystick.h"

#include <algorithm>

namespace sl {

void StickCoverAxes::onFirstFrame() {
    if (InputSystem* input = engine().system<InputSystem>()) {
        right_ = &input->registerAxis("CoverRight");
        left_ = &input->registerAxis("CoverLeft");
    }
}

void StickCoverAxes::onUpdate() {
    const Joystick* stick = m_Joystick.get();
    if (!stick || !right_ || !left_) return;
    // The bindings' convention: "CoverRight" runs 0 .. 1 and "CoverLeft" -1 .. 0.
    const float h = stick->Horizontal();
    // written_ starts at 0, so a stick that has not been pushed yet writes nothing.
    if (h == written_) return;
    written_ = h;
    right_->update(std::max(h, 0.0f));
    left_->update(std::min(h, 0.0f));
}

}  // namespace sl
