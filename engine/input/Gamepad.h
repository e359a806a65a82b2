#pragma once
// The gamepad's buttons and analog axes, in the layout of a common console pad: four face buttons
// named by position letter (A bottom, B right, X left, Y top), two shoulders, two stick clicks,
// the direction pad, back/guide/start. Sticks read -1 .. 1 with up and right positive; triggers
// read 0 .. 1. Names as used in bindings: "gamepad a", "gamepad left shoulder", "gamepad dpad up",
// "gamepad left x", "gamepad right trigger" ... (see gamepadButtonName / gamepadAxisName).
#include <string_view>

namespace sl {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

std::string_view gamepadButtonName(GamepadButton b);  // "gamepad a" ...
std::string_view gamepadAxisName(GamepadAxis a);      // "gamepad left x" ...

}  // namespace sl
