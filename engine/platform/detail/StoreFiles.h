#pragma once
// File handling around the preference store: the companion files SQLite keeps beside a database,
// moving damaged files aside under dated names, and installing a finished file atomically.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sl::detail {

// True when something (even a dangling link) has that name.
bool pathExists(const std::filesystem::path& file);

// `file` with a suffix appended to its name ("prefs.sqlite" + "-wal").
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// The suffixes of the files SQLite may keep beside a database: "-wal", "-shm", "-journal".
const std::vector<std::string_view>& companionSuffixes();

// True when any companion file of `file` exists.
bool hasCompanions(const std::filesystem::path& file);

// Local time as "20261223-160501".
std::string timestampNow();

struct MovedAside {
    bool ok = true;
    std::string error;
    std::vector<std::filesystem::path> paths;  // the new names, main file first
};

// Renames `file` (when present) and its companions to "<name>.<label>-<timestamp>" (+ "-wal",
// "-shm", "-journal"), adding "-2", "-3"... when that name is taken. Nothing is ever replaced
// or deleted: a failed rename leaves the file where it was and reports the error.
MovedAside moveAside(const std::filesystem::path& file, std::string_view label);

// Copies `companion` (a log file of `file`) to "<file>.<label>-<timestamp><suffix>" beside it,
// a name no file has; the original stays. Returns the copy's path, or empty with `error`.
std::filesystem::path copyAside(const std::filesystem::path& file, std::string_view suffix, std::string_view label,
                                std::string& error);

// Removes a temporary file of ours and its companions (left by an interrupted earlier run).
void removeTemporary(const std::filesystem::path& file);

// Makes a finished file durable and gives it its final name in one step: fsync of the file, a
// rename onto `target` (refused if `target` exists unless `replace`), fsync of the directory.
bool installFile(const std::filesystem::path& finished, const std::filesystem::path& target, bool replace,
                 std::string& error);

}  // namespace sl::detail
