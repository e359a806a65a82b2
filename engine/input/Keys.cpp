/*
 * Maps key names to key codes and back through one table, built on first use and never changed
 * afterwards. A code is simply a name's position in that table, so the order of the building steps
 * defines every code. Aliases are resolved only when a name is read; the reverse lookup gives the
 * table's own name.
 */
#include "engine/input/Keys.h"

#include <array>
#include <string>
#include <vector>

namespace sl::keys {
namespace {

// The key table. The names follow the platform's own key names in lower case, so the event
// bridge can match them; the order is the code order.
const std::vector<std::string>& table() {
    // Inserting a name anywhere but at the end shifts the codes after it. Letters take 0 .. 25,
    // digits 26 .. 35, and "return" is 36.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (const char* s : {"return", "escape", "backspace", "tab", "space", "-", "=", "[", "]", "\\", ";", "'", "`",
                              ",", ".", "/", "capslock"})
            n.emplace_back(s);
        for (int f = 1; f <= 12; ++f) n.push_back("f" + std::to_string(f));
        for (const char* s : {"printscreen",  "scrolllock",  "pause",     "insert",     "home",     "pageup",
                              "delete",       "end",         "pagedown",  "right",      "left",     "down",
                              "up",           "numlock",     "keypad /",  "keypad *",   "keypad -", "keypad +",
                              "keypad enter", "keypad .",    "left ctrl", "left shift", "left alt", "left gui",
                              "right ctrl",   "right shift", "right alt", "right gui",  "menu"})
            n.emplace_back(s);
        for (char c = '0'; c <= '9'; ++c) n.push_back(std::string("keypad ") + c);
        return n;
    }();
    return names;
}

struct Alias {
    std::string_view alias, name;
};
constexpr std::array<Alias, 4> kAliases{
    {{"enter", "return"}, {"esc", "escape"}, {"page up", "pageup"}, {"page down", "pagedown"}}};

}  // namespace

KeyCode fromName(std::string_view name) {
    // An alias is swapped for its table name before the search: "esc" becomes "escape". Matching
    // is exact, so upper case finds nothing.
    for (const Alias& a : kAliases)
        if (a.alias == name) name = a.name;
    const auto& t = table();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<KeyCode>(i);
    return kNoKey;
}

std::string_view name(KeyCode key) {
    const auto& t = table();
    // kNoKey is negative and lands here too. A valid result views the static table, so it stays
    // good while the program runs.
    if (key < 0 || key >= static_cast<KeyCode>(t.size())) return {};
    return t[static_cast<std::size_t>(key)];
}

int count() { return static_cast<int>(table().size()); }

}  // namespace sl::keys
