/*
 * Works out where the game may keep its files and makes sure such a directory exists and can be
 * used. resolveDataDirs asks an environment lookup for HOME once, then feeds that one answer to
 * baseDir for each directory that has no explicit override. An empty path means "could not be
 * resolved" all the way through: baseDir returns it, resolveDataDirs turns it into a problem text,
 * and ensureDirectory refuses it. Resolving does not create anything, so ensureDirectory has to
 * run before files are written.
 */
#include "engine/platform/DataDirs.h"

#include "engine/core/PrivateDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace sl {
namespace fs = std::filesystem;
namespace {

constexpr const char* kAppFolder = "stormline";

// Normalising is purely textual: "saves/../p" started from /home/u becomes /home/u/p, and symbolic
// links are not followed. If the current directory cannot be read, the path comes back as it was
// given.
fs::path absoluteOf(const fs::path& path) {
    std::error_code ec;
    fs::path result = fs::absolute(path, ec);
    return ec ? path : result.lexically_normal();
}

std::optional<std::string> homeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fixed size. The strings in entry
    // point into this buffer, so the directory is copied out before returning.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

// $variable/stormline when the variable holds an absolute path, else ~/fallback/stormline,
// else empty (no home either).
fs::path baseDir(const EnvironmentLookup& environment, std::string_view variable, const char* fallback,
                 const std::optional<std::string>& home) {
    if (auto value = environment(variable); value && !value->empty() && fs::path(*value).is_absolute()) {
        return fs::path(*value) / kAppFolder;
    }
    // The empty path is the signal that resolveDataDirs checks for.
    if (!home) return {};
    return fs::path(*home) / fallback / kAppFolder;
}

}  // namespace

std::optional<std::string> processEnvironment(std::string_view name) {
    std::string key(name);
    if (const char* value = std::getenv(key.c_str())) return std::string(value);
    // Reached only when HOME is unset. A HOME that is set but empty is returned as it is, and
    // resolveDataDirs then discards it.
    if (name == "HOME") return homeFromPasswordDatabase();
    return std::nullopt;
}

DataDirs resolveDataDirs(std::string_view dataDirFlag, const EnvironmentLookup& environment) {
    std::optional<std::string> home = environment("HOME");
    if (home && (home->empty() || !fs::path(*home).is_absolute())) home.reset();

    DataDirs dirs;
    dirs.config = baseDir(environment, "XDG_CONFIG_HOME", ".config", home);
    dirs.state = baseDir(environment, "XDG_STATE_HOME", ".local/state", home);
    dirs.cache = baseDir(environment, "XDG_CACHE_HOME", ".cache", home);
    // An explicit choice is used as the data directory itself, with no application folder
    // appended: --data-dir saves, run from /home/u, gives /home/u/saves.
    if (!dataDirFlag.empty()) {
        dirs.data = absoluteOf(fs::path(dataDirFlag));
    } else if (auto chosen = environment("STORMLINE_DATA_DIR"); chosen && !chosen->empty()) {
        dirs.data = absoluteOf(fs::path(*chosen));
    } else {
        dirs.data = baseDir(environment, "XDG_DATA_HOME", ".local/share", home);
    }
    if (dirs.data.empty() || dirs.config.empty() || dirs.state.empty() || dirs.cache.empty()) {
        dirs.problem =
            "no home directory is known (HOME is unset) and no XDG directory is set; "
            "pass --data-dir or set the XDG_*_HOME variables";
    }
    return dirs;
}

DirectoryStatus ensureDirectory(const fs::path& dir) {
    if (dir.empty()) return {false, "no directory was given"};
    std::error_code ec;
    if (!createPrivateDirectories(dir, ec)) {
        // Name the culprit when an ancestor exists but is not a directory.
        for (fs::path ancestor = dir; !ancestor.empty() && ancestor != ancestor.parent_path();
             ancestor = ancestor.parent_path()) {
            // A separate error code, so that ec still holds the creation error for the general
            // message below.
            std::error_code statError;
            auto type = fs::status(ancestor, statError).type();
            // For /a/file/x, where /a/file is a regular file, the first step finds nothing at
            // /a/file/x and moves up; the second names /a/file.
            if (type == fs::file_type::not_found) continue;
            if (type != fs::file_type::directory) {
                return {false, "cannot create the directory " + dir.string() + ": " + ancestor.string() +
                                   " exists and is not a directory"};
            }
            break;
        }
        return {false, "cannot create the directory " + dir.string() + ": " + ec.message()};
    }
    if (!fs::is_directory(dir, ec)) return {false, dir.string() + " exists and is not a directory"};
    // Adding files to a directory needs search permission as well as write permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return {false, "the directory " + dir.string() + " is not writable"};
    return {true, ""};
}

}  // namespace sl
