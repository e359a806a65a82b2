// Reading the virtual layer and the devices.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputLimits.h"

#include <cmath>
#include <optional>

namespace sl {

using detail::DeviceControl;
using detail::kAnalogButtonThreshold;
using detail::kMouseAxisUnitPixels;
using detail::validMouseButton;

// No value means the name is not a mouse axis, which differs from 0, a mouse that did not move;
// axis() picks its branch by that. At 10 pixels per unit, 25 pixels to the right read as 2.5.
std::optional<float> InputSystem::mouseAxis(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta_.x / kMouseAxisUnitPixels;
    if (name == "Mouse Y") return mouseDelta_.y / kMouseAxisUnitPixels;
    if (name == "Mouse ScrollWheel") return scrollThisFrame_;
    return std::nullopt;
}

float InputSystem::axis(std::string_view name) const {
    const AxisEntry* e = findAxisEntry(name);
    // Mouse names are handled before the unknown-name check, so they read without a warning even
    // when nothing is registered or bound under them.
    if (const std::optional<float> mouse = mouseAxis(name)) {
        // A control registered under a mouse axis's name (a play script's `axis`) counts beside
        // the mouse, by the same rule as bound axes: whichever is further from 0.
        const float onScreen = e && e->control ? e->control->value() : 0.0f;
        return std::fabs(onScreen) > std::fabs(*mouse) ? onScreen : *mouse;
    }
    // Finding an entry is not enough: it must also have an on-screen control or a binding to count
    // as known.
    if (!e || (!e->control && !e->bound)) {
        warnUnknown("axis", name);
        return 0;
    }
    float device = 0;
    for (const DeviceControl& c : e->positive) device += controlValue(c);
    for (const DeviceControl& c : e->negative) device -= controlValue(c);
    // Clamped once, after both sums. Two positive controls at 1 against one negative at 1 give 2 -
    // 1 = 1, where clamping each side first would give 0.
    device = mathf::clamp(device, -1.0f, 1.0f);
    const float onScreen = e->control ? e->control->value() : 0.0f;
    // Magnitudes are compared but the signed value is returned: -0.8 on screen beats 0.5 from the
    // devices and gives -0.8. A tie goes to the on-screen control.
    return std::fabs(onScreen) >= std::fabs(device) ? onScreen : device;
}

bool InputSystem::buttonHeld(std::string_view name) const {
    const ButtonEntry* e = findButtonEntry(name);
    if (!e || (!e->control && !e->bound)) {
        warnUnknown("button", name);
        return false;
    }
    return (e->control && e->control->held()) || deviceHeld(*e);
}

bool InputSystem::buttonPressed(std::string_view name) const {
    const ButtonEntry* e = findButtonEntry(name);
    if (!e || (!e->control && !e->bound)) {
        warnUnknown("button", name);
        return false;
    }
    // A press from one source counts even while the other already holds the button.
    return (e->control && e->control->pressedThisFrame()) || devicePressed(*e);
}

bool InputSystem::buttonReleased(std::string_view name) const {
    const ButtonEntry* e = findButtonEntry(name);
    if (!e || (!e->control && !e->bound)) {
        warnUnknown("button", name);
        return false;
    }
    // A release is reported once neither source holds the button: letting go of the key while a
    // finger is still on the on-screen button reads false.
    if (buttonHeld(name)) return false;
    return (e->control && e->control->releasedThisFrame()) || deviceReleased(*e);
}

bool InputSystem::directButtonHeld(std::string_view name) const {
    const ButtonEntry* e = findButtonEntry(name);
    // A name that has an on-screen control but no binding is unknown here, though buttonHeld
    // accepts it.
    if (!e || !e->bound) {
        warnUnknown("direct button", name);
        return false;
    }
    return deviceHeld(*e);
}

bool InputSystem::directButtonPressed(std::string_view name) const {
    const ButtonEntry* e = findButtonEntry(name);
    if (!e || !e->bound) {
        warnUnknown("direct button", name);
        return false;
    }
    return devicePressed(*e);
}

bool InputSystem::directButtonReleased(std::string_view name) const {
    const ButtonEntry* e = findButtonEntry(name);
    if (!e || !e->bound) {
        warnUnknown("direct button", name);
        return false;
    }
    // Looks at the devices alone, so this can be true while an on-screen control keeps
    // buttonReleased false.
    return deviceReleased(*e);
}

bool InputSystem::keyHeld(KeyCode key) const {
    return key >= 0 && key < keys::count() && keys_[static_cast<std::size_t>(key)].held;
}

bool InputSystem::keyPressed(KeyCode key) const {
    // The stamp is tested without looking at `held`, so a key that goes down and up again between
    // two frames can still count as pressed.
    return key >= 0 && key < keys::count() && keys_[static_cast<std::size_t>(key)].downStamp == clock_.frame;
}

bool InputSystem::keyHeld(std::string_view key) const {
    const KeyCode code = keys::fromName(key);
    if (code == kNoKey) warnUnknown("key", key);
    return keyHeld(code);
}

bool InputSystem::keyPressed(std::string_view key) const {
    const KeyCode code = keys::fromName(key);
    if (code == kNoKey) warnUnknown("key", key);
    return keyPressed(code);
}

bool InputSystem::keyReleased(std::string_view key) const {
    const KeyCode code = keys::fromName(key);
    // Must return before the lookup below, which indexes keys_ without a range check.
    if (code == kNoKey) {
        warnUnknown("key", key);
        return false;
    }
    return keys_[static_cast<std::size_t>(code)].upStamp == clock_.frame;
}

bool InputSystem::mouseButtonHeld(int b) const { return validMouseButton(b) && mouseButtons_[b].held; }
bool InputSystem::mouseButtonPressed(int b) const {
    return validMouseButton(b) && mouseButtons_[b].downStamp == clock_.frame;
}
bool InputSystem::mouseButtonReleased(int b) const {
    return validMouseButton(b) && mouseButtons_[b].upStamp == clock_.frame;
}
Vector2 InputSystem::mousePressPosition(int b) const {
    return validMouseButton(b) ? mousePressPositions_[b] : Vector2{};
}

const Touch* InputSystem::touch(int index) const {
    const auto& list = touches_.touches();
    // The pointer refers into the tracker's own list, so fetch it again each frame instead of
    // storing it.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

float InputSystem::gamepadAxis(GamepadAxis a) const {
    const int i = static_cast<int>(a);
    // A disconnected pad reads 0 whatever value padAxes_ still holds.
    if (!gamepadConnected_ || i < 0 || i >= static_cast<int>(GamepadAxis::Count)) return 0;
    // padAxes_ keeps raw values; the dead zone is applied at each read.
    return deadZoned(padAxes_[static_cast<std::size_t>(i)]);
}

bool InputSystem::gamepadButtonHeld(GamepadButton b) const {
    const int i = static_cast<int>(b);
    return gamepadConnected_ && i >= 0 && i < static_cast<int>(GamepadButton::Count) &&
           padButtons_[static_cast<std::size_t>(i)].held;
}

}  // namespace sl
