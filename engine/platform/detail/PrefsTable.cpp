/*
 * Keeps one preference per row, with a kind code that picks which of three value columns holds it,
 * and reads and writes those rows through statements prepared once and reused. Attaching comes
 * first, since it supplies the connection and decides whether writing is possible. Single and
 * batch writes share one upsert, while lookups and listings share one decoder that turns a
 * malformed row into an absent key. A statement is reset after each use, so no bound value or open
 * read carries over to the next call.
 */
#include "engine/platform/detail/PrefsTable.h"

#include "engine/core/Log.h"

#include <limits>

namespace sl::detail {

bool PrefsTable::attach(SqliteConnection connection, bool writable, std::string& error) {
    connection_ = std::move(connection);
    writable_ = writable && connection_.isOpen();
    // With no connection this still succeeds: reads then find nothing, and writes are refused
    // because writable_ is already false.
    if (!connection_.isOpen()) return true;
    if (select_.prepare(connection_, "SELECT kind, ival, fval, sval FROM prefs WHERE key = ?1") != SQLITE_OK ||
        list_.prepare(connection_, "SELECT key, kind, ival, fval, sval FROM prefs ORDER BY key") != SQLITE_OK) {
        error = connection_.lastError();
        return false;
    }
    // Prepared only for a writable store, so callers of upsert must check writable_ first.
    if (writable_ && upsert_.prepare(connection_,
                                     "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
                                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
                                     "fval = excluded.fval, sval = excluded.sval") != SQLITE_OK) {
        error = connection_.lastError();
        return false;
    }
    return true;
}

// `first` is the column of the kind code; ival, fval and sval follow it. A lookup passes 0, while
// the listing passes 1 because the key comes first, putting sval in column 4.
std::optional<PreferenceValue> PrefsTable::decodeRow(const SqliteStatement& row, int first, std::string_view key,
                                                     const std::filesystem::path& file) const {
    long long kind = row.columnInt(first);
    PreferenceValue value;
    bool sound = false;
    switch (kind) {
        case static_cast<int>(PreferenceKind::Int): {
            long long stored = row.columnInt(first + 1);
            // SQLite converts on reading, so text would come back as a number without the type
            // check. The range check rejects 2147483648 instead of letting the narrowed value
            // through.
            sound = row.columnType(first + 1) == SQLITE_INTEGER && stored >= std::numeric_limits<int>::min() &&
                    stored <= std::numeric_limits<int>::max();
            value = PreferenceValue::ofInt(static_cast<int>(stored));
            break;
        }
        case static_cast<int>(PreferenceKind::Float):
            sound = row.columnType(first + 2) == SQLITE_FLOAT;
            value = PreferenceValue::ofFloat(static_cast<float>(row.columnDouble(first + 2)));
            break;
        case static_cast<int>(PreferenceKind::String):
            sound = row.columnType(first + 3) == SQLITE_TEXT;
            value = PreferenceValue::ofString(row.columnText(first + 3));
            break;
        default: break;
    }
    if (!sound) {
        Log::error("preference store {}: key '{}' has an unreadable row (kind code {}); treated as absent",
                   file.string(), key, kind);
        return std::nullopt;
    }
    return value;
}

std::optional<PreferenceValue> PrefsTable::read(std::string_view key, const std::filesystem::path& file) {
    if (!connection_.isOpen()) return std::nullopt;
    select_.bindText(1, key);
    std::optional<PreferenceValue> value;
    int rc = select_.step();
    if (rc == SQLITE_ROW) {
        value = decodeRow(select_, 0, key, file);
    } else if (rc != SQLITE_DONE) {
        Log::error("preference store {}: cannot read key '{}': {}", file.string(), key, connection_.lastError());
    }
    // Ends the statement's read transaction; left open, it would hold an old view of the database
    // and keep the log from being fully checkpointed.
    select_.reset();
    return value;
}

bool PrefsTable::write(std::string_view key, const PreferenceValue& value, std::string& error) {
    if (!writable_) {
        error = "the store is open read-only";
        return false;
    }
    return upsert(key, value, error);
}

bool PrefsTable::writeBatch(const std::vector<PreferenceEntry>& values, std::string& error) {
    if (!writable_) {
        error = "the store is open read-only";
        return false;
    }
    // IMMEDIATE takes the write lock at once, so the batch cannot fail half-way on a busy lock.
    if (connection_.exec("BEGIN IMMEDIATE", error) != SQLITE_OK) return false;
    bool ok = true;
    for (const PreferenceEntry& entry : values) {
        if (!upsert(entry.key, entry.value, error)) {
            error = "key '" + entry.key + "': " + error;
            ok = false;
            break;
        }
    }
    if (ok && connection_.exec("COMMIT", error) == SQLITE_OK) return true;
    std::string ignored;
    // SQLite rolls back by itself after some failures, and a second ROLLBACK would then be an
    // error. A busy COMMIT leaves the transaction open, so it is ended here. `ignored` keeps the
    // first cause in `error`.
    if (!sqlite3_get_autocommit(connection_.handle())) connection_.exec("ROLLBACK", ignored);
    return false;
}

// Binds only the column of the value's kind; the others stay NULL because the last reset cleared
// them. Saving the int 7 over the string "abc" thus stores ival 7 and empties sval.
bool PrefsTable::upsert(std::string_view key, const PreferenceValue& value, std::string& error) {
    upsert_.bindText(1, key);
    upsert_.bindInt(2, static_cast<int>(value.kind));
    switch (value.kind) {
        case PreferenceKind::Int: upsert_.bindInt(3, value.intValue); break;
        case PreferenceKind::Float: upsert_.bindDouble(4, value.floatValue); break;
        case PreferenceKind::String: upsert_.bindText(5, value.stringValue); break;
    }
    int rc = upsert_.step();
    if (rc != SQLITE_DONE) error = connection_.failureText(rc);
    upsert_.reset();
    return rc == SQLITE_DONE;
}

std::vector<PreferenceEntry> PrefsTable::entries(const std::filesystem::path& file) {
    std::vector<PreferenceEntry> all;
    if (!connection_.isOpen()) return all;
    int rc = SQLITE_OK;
    while ((rc = list_.step()) == SQLITE_ROW) {
        std::string key = list_.columnText(0);
        // An unreadable row is skipped and the listing goes on; a failed step ends it, returning
        // the rows gathered so far.
        if (auto value = decodeRow(list_, 1, key, file)) all.push_back({std::move(key), std::move(*value)});
    }
    if (rc != SQLITE_DONE) {
        Log::error("preference store {}: cannot list the keys: {}", file.string(), connection_.lastError());
    }
    list_.reset();
    return all;
}

}  // namespace sl::detail
