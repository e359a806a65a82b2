// The player's bindings file, applied over the game's defaults.
#include "fuzz/FuzzTargets.h"

#include "engine/input/InputBindings.h"
#include "game/player/DefaultBindings.h"

namespace sl::fuzz {
namespace {

bool sameBindings(const InputBindings& a, const InputBindings& b) {
    if (a.buttons != b.buttons || a.axes.size() != b.axes.size()) return false;
    // With equal axis counts, finding every name of a in b proves both hold the same names, so b
    // needs no walk of its own.
    for (const auto& [name, axis] : a.axes) {
        auto it = b.axes.find(name);
        if (it == b.axes.end() || it->second.positive != axis.positive || it->second.negative != axis.negative) return false;
    }
    return true;
}

}  // namespace

void bindings(const std::uint8_t* data, std::size_t size) {
    static const InputBindings defaults = defaultBindings();
    // Each input starts from a fresh copy, so nothing one input applied reaches the next, and
    // defaults stays intact for the comparison.
    InputBindings b = defaults;
    BindingsLoadResult r = applyBindingsJson(std::string_view(reinterpret_cast<const char*>(data), size), "bindings.json", b);
    require(r.parsed || (r.entriesApplied == 0 && sameBindings(b, defaults)),
            "a file that is not a JSON object keeps every default");
    // Walks the merged result, so defaults the input left alone must have valid control names too.
    for (const auto& [name, axis] : b.axes) {
        for (const auto& control : axis.positive) require(isValidControlName(control), "an applied axis control is a valid name");
        for (const auto& control : axis.negative) require(isValidControlName(control), "an applied axis control is a valid name");
    }
    for (const auto& [name, controls] : b.buttons)
        for (const auto& control : controls) require(isValidControlName(control), "an applied button control is a valid name");
}

}  // namespace sl::fuzz
