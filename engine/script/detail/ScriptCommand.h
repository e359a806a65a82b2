#pragma once
// One parsed line of a play script. Only the fields its operation lists are meaningful; the parser
// has already checked every number and word, so the runner never meets a malformed command.
#include "engine/math/Math.h"
#include "engine/platform/PreferenceStore.h"

#include <string>

namespace sl {

enum class ScriptOp {
    WaitFrames,       // frames
    WaitSeconds,      // seconds (game time)
    WaitUntilScene,   // name, timeout
    WaitUntilWidget,  // name (widget path), timeout
    Click,            // name (widget path)
    Drag,             // name (widget path), point (delta in pixels), frames
    TouchDown,        // finger, point
    TouchMove,        // finger, point
    TouchUp,          // finger
    Button,           // name (virtual button), action
    Axis,             // name (virtual axis), number
    Key,              // name (key name), action
    Mouse,            // finger (mouse button: 0 left, 1 right, 2 middle), action
    DumpUi,
    DumpProfile,
    DumpScene,        // allObjects
    Screenshot,       // text (file)
    Log,              // text
    Quit,             // exitCode
    Pref,             // name (key), pref
};

enum class PressAction { Down, Up, Tap };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Log;
    int line = 0;             // 1-based line of the script file
    std::string name;
    std::string text;
    int frames = 0;
    float seconds = 0;        // wait Ns
    float timeout = 0;        // wait-until-*, unscaled seconds
    float number = 0;         // axis value
    int finger = 0;
    Vector2 point;            // pixels of the drawable, origin bottom left, y up
    PressAction action = PressAction::Down;
    int exitCode = 0;
    bool allObjects = false;  // dump scene all: inactive objects too
    PreferenceValue pref;
};

}  // namespace sl
