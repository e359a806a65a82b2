/*
 * Passes a press on to a virtual button and axis found by name, and undoes both on release or
 * disable, with pointer_ naming the one pointer that holds the control.
 */
#include "engine/ui/VirtualButtonControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace sl {

bool VirtualButtonControl::resolve() {
    InputSystem* input = engine().system<InputSystem>();
    if (!input) {
        Log::error("ui object '{}': an on-screen input control needs the input system", gameObject().name());
        return false;
    }
    // The names are public fields: look them up again when they change.
    if (resolvedButton_ != buttonName || (!button_ && !buttonName.empty())) {
        button_ = buttonName.empty() ? nullptr : &input->registerButton(buttonName);
        resolvedButton_ = buttonName;
    }
    if (resolvedAxis_ != axisName || (!axis_ && !axisName.empty())) {
        axis_ = axisName.empty() ? nullptr : &input->registerAxis(axisName);
        resolvedAxis_ = axisName;
    }
    return true;
}

void VirtualButtonControl::onPointerDown(const PointerEvent& e) {
    // A second finger is ignored while one holds. Testing held() before resolve() also keeps
    // button_ and axis_ on what was pressed if the names change during the press.
    if (held() || !resolve()) return;
    pointer_ = e.pointerId;
    if (button_) button_->press();
    if (axis_) axis_->update(axisValue);
}

void VirtualButtonControl::onPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    releaseControls();
}

void VirtualButtonControl::releaseControls() {
    if (!held()) return;
    // From here a late pointer-up no longer matches pointer_, so a release after onDisable() does
    // nothing.
    pointer_ = kNone;
    if (button_) button_->release();
    if (axis_) axis_->update(0);
}

}  // namespace sl
