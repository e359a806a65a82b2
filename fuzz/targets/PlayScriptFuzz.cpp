// Play scripts: the parser checks every line before anything runs.
#include "fuzz/FuzzTargets.h"

#include "engine/script/Script.h"

#include <algorithm>

namespace sl::fuzz {

void playScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Script script = parseScript(text, "fuzz.play");
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const ScriptError& e : script.errors) {
        require(e.line >= 1 && e.line <= lines, "an error names a line of the script");
        (void)formatScriptError(script.source, e);
    }
}

}  // namespace sl::fuzz
