#pragma once
// Tells a sound preference store from a damaged one, without changing any file.
#include <filesystem>
#include <string>

namespace sl::detail {

enum class StoreState {
    Missing,     // no file of that name
    Healthy,     // an SQLite database that passes integrity_check and carries the store's marker
    Damaged,     // present but not a sound store: empty, not a database, corrupt, no marker
    Unreadable,  // could not be examined (permissions, locks, I/O): says nothing about the contents
};

struct StoreHealth {
    StoreState state = StoreState::Missing;
    std::string reason;  // why it is damaged or unreadable, for the log
};

// Checks the file's size and header, then opens it read-only without side effects (a log nobody
// has open is replayed in a private copy) and runs integrity_check and the marker checks (user_version, meta row, preference table).
StoreHealth inspectStore(const std::filesystem::path& file);

}  // namespace sl::detail
