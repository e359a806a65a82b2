#pragma once
// A parsed control name (see InputBindings.h): which device element, and which half of an analog axis.
#include <cstdint>
#include <string_view>

namespace sl::detail {

struct DeviceControl {
    enum class Kind : std::uint8_t { None, Key, MouseButton, GamepadButton, GamepadAxis };
    Kind kind = Kind::None;
    std::uint16_t index = 0;
    std::int8_t half = 0;  // gamepad axes: 0 the whole axis, +1 the positive half, -1 the negative half
};

// Kind::None for a name that is not a control.
DeviceControl parseDeviceControl(std::string_view name);

constexpr int kMouseButtonCount = 3;

}  // namespace sl::detail
