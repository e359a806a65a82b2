/*
 * Records button presses and releases as frame stamps, and only when the held state changes.
 */
#include "engine/input/VirtualInput.h"

namespace sl {

void VirtualButton::press() {
    if (held_) return;
    held_ = true;
    downStamp_ = clock_->stampNow();
}

void VirtualButton::release() {
    if (!held_) return;
    held_ = false;
    upStamp_ = clock_->stampNow();
}

}  // namespace sl
