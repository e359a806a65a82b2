/*
 * Builds the key, mouse and gamepad table for one of two keyboard layouts and lets a JSON settings
 * text override entries of it. Loading runs one way: the file becomes text, the text's layout name
 * picks the default table, and the remaining JSON is applied over that table. Bad input is logged
 * where it is found and does not stop the load, so the caller gets a table back in either case.
 */
#include "game/player/DefaultBindings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace sl {

InputBindings defaultBindings(KeyboardLayout layout) {
    InputBindings b;
    const bool wasd = layout == KeyboardLayout::Wasd;
    // Virtual axes.
    if (wasd) {
        b.axes["Horizontal"] = {{"d", "gamepad left x"}, {"a"}};
        b.axes["Vertical"] = {{"w", "gamepad left y"}, {"s"}};
        // CoverRight fills only the first key list and CoverLeft only the second. When
        // InputControl reads one of them in place of Horizontal, the key for the opposite
        // direction has no effect.
        b.axes["CoverRight"] = {{"d", "gamepad left x+"}, {}};
        b.axes["CoverLeft"] = {{}, {"a", "gamepad left x-"}};
    } else {
        b.axes["Horizontal"] = {{"right", "gamepad left x"}, {"left"}};
        b.axes["Vertical"] = {{"up", "gamepad left y"}, {"down"}};
        b.axes["CoverRight"] = {{"right", "gamepad left x+"}, {}};
        b.axes["CoverLeft"] = {{}, {"left", "gamepad left x-"}};
    }
    // Virtual buttons.
    b.buttons["Fire1"] = {"mouse 0", "left ctrl", "gamepad right trigger"};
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
    // The character's own keys. With walking on W/A/S/D the letters S and A walk, so jumping and
    // firing stay on Space and the mouse.
    b.buttons[std::string(kJumpKey)] = wasd ? std::vector<std::string>{} : std::vector<std::string>{"s"};
    b.buttons[std::string(kFireKey)] = wasd ? std::vector<std::string>{} : std::vector<std::string>{"a"};
    b.buttons[std::string(kTauntKey)] = {"t"};
    return b;
}

InputBindings playerBindingsFromJson(std::string_view text, std::string_view source) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    KeyboardLayout layout = KeyboardLayout::Arrows;
    if (root.is_object() && root.contains("layout")) {
        const nlohmann::json& value = root["layout"];
        // A value that is not a string is dumped as JSON text, so 5 is reported as 5 and a string
        // as 'foo'.
        const std::string name = value.is_string() ? value.get<std::string>() : value.dump();
        if (name == "wasd") {
            layout = KeyboardLayout::Wasd;
        } else if (name != "arrows") {
            Log::error("{}: layout: unknown layout {} (expected \"arrows\" or \"wasd\"); the arrow-key layout applies",
                       source, value.is_string() ? "'" + name + "'" : name);
        }
        // The layout is used up here; the reader below gets only the remaining keys.
        root.erase("layout");
    }
    InputBindings bindings = defaultBindings(layout);
    // Not JSON, or not an object: the engine's reader says so and every default stays.
    applyBindingsJson(root.is_discarded() ? text : std::string_view(root.dump()), source, bindings);
    return bindings;
}

InputBindings loadPlayerBindings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // A missing file is normal and stays silent; the error-code overload keeps the check
        // itself from throwing.
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
            Log::error("bindings {}: cannot be read; the default bindings apply", file.string());
        return defaultBindings();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return playerBindingsFromJson(text.str(), file.string());
}

}  // namespace sl
