#include "game/player/DefaultBindings.h"

namespace sl {

// Movement is on the arrow keys, not W/A/S/D: the character reads the keys A (fire), S (jump) and
// T (taunt) straight from the keyboard, so those letters are taken.
InputBindings defaultBindings() {
    InputBindings b;
    // Virtual axes.
    b.axes["Horizontal"] = {{"right", "gamepad left x"}, {"left"}};
    b.axes["Vertical"] = {{"up", "gamepad left y"}, {"down"}};
    b.axes["CoverRight"] = {{"right", "gamepad left x+"}, {}};
    b.axes["CoverLeft"] = {{}, {"left", "gamepad left x-"}};
    // Virtual buttons.
    b.buttons["Fire1"] = {"left ctrl", "gamepad right trigger"};
    b.buttons["Jump"] = {"space", "gamepad a"};
    b.buttons["Sprint"] = {"left shift", "gamepad left stick"};
    b.buttons["NextWeapon"] = {"q", "gamepad y"};
    b.buttons["TakeCover"] = {"c", "gamepad b"};
    b.buttons["Reload"] = {"r", "gamepad x"};
    b.buttons["Fire4"] = {"v", "gamepad right shoulder"};
    // Direct buttons (read from the devices only).
    b.buttons["Fire2"] = {"mouse 1", "gamepad left trigger"};
    b.buttons["Climb"] = {"f", "gamepad left shoulder"};
    b.buttons["Interact"] = {"e", "gamepad dpad up"};
    return b;
}

}  // namespace sl
