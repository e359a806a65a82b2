#pragma once
// The desktop layouts of this game's controls: the device bindings of every virtual axis and
// button, of the direct buttons, and of the three keys the character reads straight from the
// keyboard, before the player's bindings file overrides any of them. docs/CONTROLS.md lists the
// same tables for players.
#include "engine/input/InputBindings.h"

#include <filesystem>
#include <string_view>

namespace sl {

enum class KeyboardLayout {
    Arrows,  // walking on the arrow keys; A fires, S jumps, T taunts
    Wasd,    // walking on W/A/S/D; jump on Space and fire on the mouse or Ctrl only
};

// The direct buttons behind the character's own keys: jump (pressed), fire (held), taunt (held).
inline constexpr std::string_view kJumpKey = "Jump Key";
inline constexpr std::string_view kFireKey = "Fire Key";
inline constexpr std::string_view kTauntKey = "Taunt Key";

InputBindings defaultBindings(KeyboardLayout layout = KeyboardLayout::Arrows);

// The bindings from the settings file `file` (bindings.json): its "layout" ("arrows" or "wasd")
// picks the defaults, its "axes" and "buttons" override entries of them. A missing file gives the
// arrow layout; a bad entry is logged with the file, the entry and the field and keeps its default.
InputBindings loadPlayerBindings(const std::filesystem::path& file);
// The same from the file's text; `source` names it in the log.
InputBindings playerBindingsFromJson(std::string_view text, std::string_view source);

}  // namespace sl
