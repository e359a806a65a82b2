#pragma once
// Where the game keeps its files on Linux desktops (the XDG base directories):
//   data   (the profile store)  $XDG_DATA_HOME/stormline    default ~/.local/share/stormline
//   config (bindings, graphics) $XDG_CONFIG_HOME/stormline  default ~/.config/stormline
//   state  (logs)               $XDG_STATE_HOME/stormline   default ~/.local/state/stormline
//   cache  (always safe to delete) $XDG_CACHE_HOME/stormline default ~/.cache/stormline
// The data directory alone can be chosen: the --data-dir flag wins over STORMLINE_DATA_DIR.
// Empty or relative XDG variables are ignored, as the XDG rules require.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

struct DataDirs {
    std::filesystem::path data;
    std::filesystem::path config;
    std::filesystem::path state;
    std::filesystem::path cache;
    // Empty when every directory was resolved; otherwise why some are empty (no home directory).
    std::string problem;
};

// Reads one environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment; HOME falls back to the user's entry in the password database.
std::optional<std::string> processEnvironment(std::string_view name);

// Resolves the directories. `dataDirFlag` is the --data-dir value (empty when not given). Nothing
// is created; relative overrides are made absolute against the current directory.
DataDirs resolveDataDirs(std::string_view dataDirFlag, const EnvironmentLookup& environment = processEnvironment);

struct DirectoryStatus {
    bool ok = false;
    std::string message;  // when not ok: what failed, naming the directory
};

// Creates `dir` and its parents when missing (each made 0700, owner only) and checks it is a
// writable directory.
// Never throws; a path under a regular file, say, gives a message naming both.
DirectoryStatus ensureDirectory(const std::filesystem::path& dir);

}  // namespace sl
