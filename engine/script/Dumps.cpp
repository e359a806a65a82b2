// Dumps at the end of a run without a script (--dump-on-exit).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/script/Script.h"
#include "engine/script/detail/StateDumps.h"

#include <fmt/format.h>

#include <ostream>

namespace sl {

namespace {
// Calls `each` with every name of a comma-separated list, blanks around names ignored.
template <typename Fn>
void forEachName(std::string_view list, Fn each) {
    while (true) {
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        each(name);
        if (comma == std::string_view::npos) return;
        list.remove_prefix(comma + 1);
    }
}
}  // namespace

std::string dumpListProblem(std::string_view list) {
    std::string problem;
    forEachName(list, [&](std::string_view name) {
        if (problem.empty() && !detail::dumpKindNamed(name))
            problem = fmt::format("'{}' is not a dump (ui, profile or scene)", name);
    });
    return problem;
}

void writeDumps(Engine& engine, std::string_view list, std::ostream& out) {
    forEachName(list, [&](std::string_view name) {
        const auto kind = detail::dumpKindNamed(name);
        if (!kind) {
            Log::error("dump on exit: '{}' is not a dump (ui, profile or scene); skipped", name);
            return;
        }
        detail::Json line = detail::lineStart(engine);
        std::string problem;
        if (!detail::fillDump(engine, *kind, line, problem)) {
            // Still one line per dump asked for, so a reader of the output sees what is missing.
            Log::error("dump on exit: {}: {}", name, problem);
            line["error"] = problem;
        }
        out << detail::jsonText(line) << '\n';
    });
    out.flush();
}

std::string preferencesAsJson(const PreferenceStore& store, int indent) {
    // Stored strings need not be UTF-8: replace what is not, rather than fail.
    return detail::preferencesJson(store).dump(indent, ' ', false, detail::Json::error_handler_t::replace);
}

}  // namespace sl
