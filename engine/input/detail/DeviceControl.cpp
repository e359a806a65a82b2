/*
 * Turns a control name from the bindings into a device kind and index, trying mouse, then gamepad,
 * then keyboard. The prefix decides the branch, so a bad mouse or gamepad name yields Kind::None
 * without a keyboard lookup.
 */
#include "engine/input/detail/DeviceControl.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Keys.h"

namespace sl::detail {

DeviceControl parseDeviceControl(std::string_view name) {
    DeviceControl c;
    // Takes exactly one digit: "mouse 2" gives index 2, while "mouse 3" is past the last button
    // and stays None.
    if (name.size() == 7 && name.substr(0, 6) == "mouse ") {
        const char digit = name[6];
        if (digit >= '0' && digit < '0' + kMouseButtonCount) {
            c.kind = DeviceControl::Kind::MouseButton;
            c.index = static_cast<std::uint16_t>(digit - '0');
        }
        return c;
    }
    if (name.substr(0, 8) == "gamepad ") {
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
            if (gamepadButtonName(static_cast<GamepadButton>(b)) == name) {
                c.kind = DeviceControl::Kind::GamepadButton;
                c.index = static_cast<std::uint16_t>(b);
                return c;
            }
        std::string_view axisName = name;
        std::int8_t half = 0;
        // Button names were compared whole before this, so a sign is cut off only for axes. The
        // matched prefix guarantees a last character.
        if (axisName.back() == '+' || axisName.back() == '-') {
            half = axisName.back() == '+' ? 1 : -1;
            axisName.remove_suffix(1);
        }
        for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
            if (gamepadAxisName(static_cast<GamepadAxis>(a)) == axisName) {
                c.kind = DeviceControl::Kind::GamepadAxis;
                c.index = static_cast<std::uint16_t>(a);
                c.half = half;
                return c;
            }
        return c;
    }
    const KeyCode key = keys::fromName(name);
    if (key != kNoKey) {
        c.kind = DeviceControl::Kind::Key;
        c.index = static_cast<std::uint16_t>(key);
    }
    return c;
}

}  // namespace sl::detail
