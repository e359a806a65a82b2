#pragma once
// The modes of the stick that can switch at run time (VariableJoystick).

namespace sl {

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

}  // namespace sl
