/*
 * Turns gamepad button and axis values into the lower-case names that bindings use, through
 * constant tables indexed by the enumerator's integer value.
 */
#include "engine/input/Gamepad.h"

#include <array>

namespace sl {

std::string_view gamepadButtonName(GamepadButton b) {
    // The order must match GamepadButton entry for entry. An enumerator added before Count without
    // a string here compiles and leaves the last name empty.
    static constexpr std::array<std::string_view, static_cast<int>(GamepadButton::Count)> names{
        "gamepad a",
        "gamepad b",
        "gamepad x",
        "gamepad y",
        "gamepad back",
        "gamepad guide",
        "gamepad start",
        "gamepad left stick",
        "gamepad right stick",
        "gamepad left shoulder",
        "gamepad right shoulder",
        "gamepad dpad up",
        "gamepad dpad down",
        "gamepad dpad left",
        "gamepad dpad right"};
    const int i = static_cast<int>(b);
    // Count itself, or a value cast from outside the range, gives an empty view.
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

std::string_view gamepadAxisName(GamepadAxis a) {
    static constexpr std::array<std::string_view, static_cast<int>(GamepadAxis::Count)> names{
        "gamepad left x",  "gamepad left y",       "gamepad right x",
        "gamepad right y", "gamepad left trigger", "gamepad right trigger"};
    const int i = static_cast<int>(a);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

}  // namespace sl
