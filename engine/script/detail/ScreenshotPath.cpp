/*
 * Turns the name a script gives into the path its screenshot is written to, or into a reason for
 * refusing it. The name is judged as text first, then joined to the resolved output directory, and
 * last compared with what is on disk. `target` is assigned before the disk checks, so it means
 * something only when the result is true.
 */
#include "engine/script/detail/ScreenshotPath.h"

namespace sl::detail {
namespace fs = std::filesystem;
namespace {

// True when `inner` is `outer` or lies below it (both in the same, normalised form).
bool isWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        // Whole components are compared, so "/output" is not taken to be inside "/out" as a string
        // prefix test would have it.
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

bool resolveScreenshotPath(const fs::path& outputDir, std::string_view name, const std::set<fs::path>& writtenByThisRun,
                           fs::path& target, std::string& problem) {
    const fs::path relative(name);
    if (name.empty() || !relative.has_filename()) {
        problem = "a screenshot needs a file name";
        return false;
    }
    if (relative.is_absolute()) {
        problem = "an absolute path; a screenshot goes under the output directory " + outputDir.string();
        return false;
    }
    for (const fs::path& part : relative) {
        if (part == "..") {
            problem = "'..' would leave the output directory " + outputDir.string();
            return false;
        }
    }
    std::error_code ec;
    // Resolves links in the part that exists and accepts a tail that does not, so the directory
    // need not have been created yet.
    const fs::path base = fs::weakly_canonical(outputDir, ec);
    if (ec) {
        problem = "the output directory " + outputDir.string() + " cannot be examined: " + ec.message();
        return false;
    }
    // Normalising gives "a/./b.png" and "a/b.png" the same key for the lookup in
    // `writtenByThisRun`.
    target = (base / relative).lexically_normal();
    // Links inside the output directory must not lead out of it.
    const fs::path resolvedParent = fs::weakly_canonical(target.parent_path(), ec);
    if (ec || !isWithin(resolvedParent, base)) {
        problem = "its folder leads out of the output directory " + outputDir.string();
        return false;
    }
    // The link itself is examined, not what it points to, so a dangling link still counts as an
    // existing file.
    const fs::file_status existing = fs::symlink_status(target, ec);
    if (existing.type() != fs::file_type::not_found && !writtenByThisRun.count(target)) {
        problem = "the file exists and was not written by this run; it is not overwritten";
        return false;
    }
    return true;
}

}  // namespace sl::detail
