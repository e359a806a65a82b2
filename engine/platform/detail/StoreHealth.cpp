/*
 * A store is judged in stages, from cheap file checks through SQLite's own integrity check to the
 * marker and table layout. The first stage that fails decides the result, and later ones rely on
 * the earlier ones having passed. The split between Damaged and Unreadable matters most: callers
 * move a damaged file aside but leave an unreadable one in place, so a passing fault such as a
 * lock should not be reported as damage.
 */
#include "engine/platform/detail/StoreHealth.h"

#include "engine/platform/detail/SqliteConnection.h"
#include "engine/platform/detail/StoreFormat.h"

#include <array>
#include <cstring>
#include <fstream>

namespace sl::detail {
namespace fs = std::filesystem;
namespace {

StoreHealth damaged(std::string reason) { return {StoreState::Damaged, std::move(reason)}; }

// Damaged when SQLite says the contents are bad (or, for the schema checks, that a table or column
// is missing: a plain SQLITE_ERROR); unreadable for any other failure.
StoreHealth failure(int rc, const std::string& what, const std::string& message, bool schemaCheck = false) {
    // The low byte of an extended code is its primary code: 266 (a read error) gives 10,
    // SQLITE_IOERR. A plain SQLITE_ERROR counts as damage only where the statement is known to be
    // valid for a sound store, so that a missing table or column explains it.
    bool damage = isDamageCode(rc) || (schemaCheck && (rc & 0xff) == SQLITE_ERROR);
    return {damage ? StoreState::Damaged : StoreState::Unreadable, what + ": " + message};
}

StoreHealth checkHeader(const fs::path& file) {
    std::error_code ec;
    // status follows links, so a link to a database is judged by its target and a dangling one is
    // Missing.
    auto status = fs::status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        if (status.type() == fs::file_type::not_found) return {StoreState::Missing, ""};
        return {StoreState::Unreadable, "cannot examine the file: " + ec.message()};
    }
    if (status.type() != fs::file_type::regular) return damaged("it is not a regular file");
    auto size = fs::file_size(file, ec);
    if (ec) return {StoreState::Unreadable, "cannot read the file size: " + ec.message()};
    // SQLite accepts a zero-length file as a new, empty database, so it has to be caught before
    // the file is opened.
    if (size == 0) return damaged("the file is empty (zero length)");

    std::ifstream in(file, std::ios::binary);
    if (!in) return {StoreState::Unreadable, "cannot open the file for reading"};
    std::array<char, 100> header{};
    in.read(header.data(), header.size());
    // A 40-byte file, for example, stops here as damaged with "(40 bytes)" in the reason.
    if (in.gcount() < static_cast<std::streamsize>(header.size())) {
        return damaged("the file is shorter than a database header (" + std::to_string(size) + " bytes)");
    }
    static const char magic[16] = "SQLite format 3";  // with its terminating zero: 16 bytes
    if (std::memcmp(header.data(), magic, sizeof magic) != 0) return damaged("it is not an SQLite database");
    // Healthy here only means that the header passed; inspectStore goes on to the contents.
    return {StoreState::Healthy, ""};
}

}  // namespace

StoreHealth inspectStore(const fs::path& file) {
    StoreHealth header = checkHeader(file);
    if (header.state != StoreState::Healthy) return header;

    SqliteConnection db;
    std::string error;
    if (int rc = db.openQuietReader(file, error); rc != SQLITE_OK) {
        // For a locking-protocol failure, the text from failureText replaces the one the open call
        // gave.
        if ((rc & 0xff) == SQLITE_PROTOCOL) error = db.failureText(rc);
        return failure(rc, "cannot open it", error);
    }

    // The full check, not the quick one: only it compares every index entry with its row, so a
    // scribbled key (which makes the game read a stored value as absent) is found. The store is
    // small enough for it to take a few milliseconds.
    SqliteStatement check;
    if (int rc = check.prepare(db, "PRAGMA integrity_check"); rc != SQLITE_OK) {
        return failure(rc, "integrity_check cannot run", db.lastError());
    }
    std::string firstProblem;
    int rc = SQLITE_OK;
    // A sound database yields the single row "ok", a bad one a row for each problem. The first
    // problem is kept for the reason, but the rows are read to the end so that a check that breaks
    // off is told apart from one that finished.
    while ((rc = check.step()) == SQLITE_ROW) {
        std::string row = check.columnText(0);
        if (row != "ok" && firstProblem.empty()) firstProblem = row;
    }
    if (rc != SQLITE_DONE) return failure(rc, "integrity_check failed", db.lastError());
    if (!firstProblem.empty()) return damaged("integrity_check reports: " + firstProblem);

    SqliteStatement version;
    int vrc = version.prepare(db, "PRAGMA user_version");
    if (vrc == SQLITE_OK) vrc = version.step();
    if (vrc != SQLITE_ROW) return failure(vrc, "cannot read the schema marker", db.lastError());
    long long userVersion = version.columnInt(0);
    // SQLite gives a new database user_version 0, so an unrelated but valid database is turned
    // down here.
    if (userVersion != kStoreUserVersion) {
        return damaged("the schema marker is missing (user_version " + std::to_string(userVersion) + ")");
    }

    SqliteStatement marker;
    if (int mrc = marker.prepare(db, "SELECT value FROM meta WHERE name = 'format'"); mrc != SQLITE_OK) {
        return failure(mrc, "the marker table is missing", db.lastError(), true);
    }
    // A missing row and a row with another value are treated alike.
    if (marker.step() != SQLITE_ROW || marker.columnText(0) != kStoreFormat) {
        return damaged("the marker table does not name this store's format");
    }

    SqliteStatement table;
    // Preparing the statement is enough to prove that the table and the named columns exist,
    // without reading a row.
    if (int trc = table.prepare(db, "SELECT key, kind, ival, fval, sval FROM prefs LIMIT 1"); trc != SQLITE_OK) {
        return failure(trc, "the preference table is missing or malformed", db.lastError(), true);
    }
    // SQLITE_DONE is accepted because a new store holds no preferences yet.
    if (int trc = table.step(); trc != SQLITE_ROW && trc != SQLITE_DONE) {
        return failure(trc, "the preference table cannot be read", db.lastError());
    }
    return {StoreState::Healthy, ""};
}

}  // namespace sl::detail
