#pragma once
// Thin owners of an SQLite connection and of a prepared statement. All SQL text given to them is
// fixed in the source; keys and values only ever travel as bound parameters.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace sl::detail {

// True when some connection, of this process or another, has the "-shm" index of `file`'s log
// open, so the index is kept up to date by a live writer or reader.
bool logIndexInUse(const std::filesystem::path& file);

class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens `file` with the given SQLITE_OPEN_* flags and extra URI parameters ("mode=ro&..."); the
    // path is always passed as an escaped URI so no file name is ever read as one. Returns the
    // SQLite result code; on failure `error` says why and the connection stays closed.
    int open(const std::filesystem::path& file, int flags, std::string_view uriParameters, std::string& error);

    // Opens `file` for reading without creating or changing any file: an `immutable` read when
    // there is no write-ahead log file; with a log that a live connection has open, a read through
    // the existing shared-memory index without writing it (the checkpoint at close turned off);
    // with a log nobody has open (a killed game's), a snapshot (below).
    int openQuietReader(const std::filesystem::path& file, std::string& error);

    // An in-memory copy of `file` with its log replayed: the two are copied to a private
    // directory, opened there read-write (which recovers the log), copied into memory and removed.
    // Later writes to `file` are not seen.
    int openSnapshot(const std::filesystem::path& file, std::string& error);

    // Runs fixed SQL (never text built from data). Returns the result code; `error` on failure.
    int exec(const char* sql, std::string& error);

    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    std::string lastError() const;
    // A failure in words a player can act on ("the disk is full (No space left on device)"),
    // from the result code and the operating system's error behind it.
    std::string failureText(int resultCode) const;

private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int prepare(const SqliteConnection& connection, const char* sql);
    bool isPrepared() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1, as in the SQL text (?1, ?2, ...).
    void bindText(int index, std::string_view text);
    void bindInt(int index, long long value);
    void bindDouble(int index, double value);
    void bindNull(int index);

    int step();
    // Resets for the next use and clears the bindings.
    void reset();

    int columnType(int column) const;
    long long columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// True for the result codes that mean the file is not a sound database (as opposed to a lock,
// a permission or an I/O problem, which say nothing about the file's contents).
bool isDamageCode(int resultCode);

}  // namespace sl::detail
