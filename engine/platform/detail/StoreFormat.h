#pragma once
// The on-disk format of the preference store, and the two ways a store file comes into being:
// created empty, or copied from another store with SQLite's online backup.
#include "engine/platform/detail/SqliteConnection.h"

#include <filesystem>
#include <string>

namespace sl::detail {

// PRAGMA user_version of every store ("SLP1"); a file without it is not one of ours.
inline constexpr int kStoreUserVersion = 0x534C5031;
// The marker row in the meta table: name "format", value kStoreFormat.
inline constexpr const char* kStoreFormat = "stormline-preferences";

// The kind codes are PreferenceKind's values: 1 int, 2 float, 3 string. fval has no declared
// type so a float is kept bit for bit (a REAL column would store -0.0 as the integer 0).
inline constexpr const char* kCreateTablesSql =
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval, sval TEXT);";

// Creates an empty store at `target` (which must not exist): built under a temporary name and
// renamed into place once complete, so no half-made store is ever seen under the real name.
bool createEmptyStore(const std::filesystem::path& target, std::string& error);

// Copies the database open in `source` to `target` with the online backup API, through a
// temporary file that is checked before it replaces `target` (or, without `replace`, takes a
// name that must be free).
bool copyStore(const SqliteConnection& source, const std::filesystem::path& target, bool replace, std::string& error);

}  // namespace sl::detail
