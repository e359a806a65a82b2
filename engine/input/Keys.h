#pragma once
// Keyboard keys by name. Names are lower case: letters ("a" .. "z"), digits ("0" .. "9"),
// "space", "return", "escape", "tab", "backspace", "left shift", "right shift", "left ctrl",
// "right ctrl", "left alt", "right alt", "up", "down", "left", "right", "f1" .. "f12", "pageup",
// "pagedown", "home", "end", "insert", "delete", "keypad 0" .. "keypad 9", "keypad enter",
// punctuation as its own character ("-", "=", "[", "]", ";", "'", ",", ".", "/", "\\", "`").
// Aliases accepted when reading a name: "enter" (return), "esc" (escape), "page up", "page down".
// A key is identified by the physical key position, so a binding keeps its place on any layout.
#include <string_view>

namespace sl {

using KeyCode = int;  // index into the key table; kNoKey when a name is unknown
constexpr KeyCode kNoKey = -1;

namespace keys {
KeyCode fromName(std::string_view name);  // kNoKey for an unknown name
std::string_view name(KeyCode key);       // "" for an invalid code
int count();                              // number of known keys; codes are 0 .. count()-1
}  // namespace keys

}  // namespace sl
