#pragma once
// Reads and writes preference rows of an open store through prepared statements.
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/detail/SqliteConnection.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sl::detail {

class PrefsTable {
public:
    // Takes over an open connection (or none: an empty, read-only view). Returns false, with
    // `error`, when the statements cannot be prepared.
    bool attach(SqliteConnection connection, bool writable, std::string& error);

    bool writable() const { return writable_; }

    // Problems (unreadable rows, I/O errors) are logged naming `file` and the key.
    std::optional<PreferenceValue> read(std::string_view key, const std::filesystem::path& file);
    // One autocommit statement: one transaction, synced before it returns.
    bool write(std::string_view key, const PreferenceValue& value, std::string& error);
    // Every value in one transaction, synced before it returns; on failure it is rolled back.
    bool writeBatch(const std::vector<PreferenceEntry>& values, std::string& error);
    std::vector<PreferenceEntry> entries(const std::filesystem::path& file);

private:
    bool upsert(std::string_view key, const PreferenceValue& value, std::string& error);
    std::optional<PreferenceValue> decodeRow(const SqliteStatement& row, int firstColumn, std::string_view key,
                                             const std::filesystem::path& file) const;

    // Declared before the statements so they are finalized first.
    SqliteConnection connection_;
    SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement list_;
    bool writable_ = false;
};

}  // namespace sl::detail
