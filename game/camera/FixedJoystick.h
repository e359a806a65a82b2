#pragma once
// The stick that stays where the layout puts it.
#include "game/camera/Joystick.h"

namespace sl {

class FixedJoystick : public Joystick {};

}  // namespace sl
