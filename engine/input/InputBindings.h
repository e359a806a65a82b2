#pragma once
// Bindings: which device controls feed each virtual axis and button.
//
// A control is named by a string: a key name (engine/input/Keys.h: "space", "r", "left shift"),
// a mouse button ("mouse 0" left, "mouse 1" right, "mouse 2" middle), a gamepad button or axis
// (engine/input/Gamepad.h: "gamepad a", "gamepad left x", "gamepad right trigger"). A gamepad axis
// name may end in "+" or "-" to take only that half, read as a magnitude 0 .. 1
// ("gamepad left x-" is 1 with the stick fully left).
//
// - An axis reads (sum of its positive controls) - (sum of its negative controls), clamped to -1 .. 1;
//   a key or button counts 1 while held, an analog control its value.
// - A button is held while any of its controls is held (an analog control: above 0.5).
//
// The bindings file (`bindings.json` in the settings directory) overrides entries by name:
//   { "axes":    { "Horizontal": { "positive": ["right", "gamepad left x"], "negative": ["left"] } },
//     "buttons": { "Jump": ["space", "gamepad a"] } }
// An entry in the file replaces the whole default entry of that name; names the file leaves out keep
// their defaults; new names are added. A malformed entry is reported (file, entry, field) and the
// default is kept; a file that is not JSON keeps every default.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

struct AxisBinding {
    std::vector<std::string> positive;
    std::vector<std::string> negative;
};

struct InputBindings {
    std::map<std::string, AxisBinding, std::less<>> axes;
    std::map<std::string, std::vector<std::string>, std::less<>> buttons;
};

struct BindingsLoadResult {
    bool fileFound = false;
    bool parsed = false;  // the text was a JSON object
    int entriesApplied = 0;
    int entriesRejected = 0;
};

// True for a name a binding can use (see above).
bool isValidControlName(std::string_view name);

// Reads `file` and applies its entries to `bindings`. A missing file changes nothing (not an error).
BindingsLoadResult loadBindingsOverrides(const std::filesystem::path& file, InputBindings& bindings);
// The same from JSON text; `source` names the text in log messages.
BindingsLoadResult applyBindingsJson(std::string_view json, std::string_view source, InputBindings& bindings);

}  // namespace sl
