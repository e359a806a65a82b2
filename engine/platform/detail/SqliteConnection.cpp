#include "engine/platform/detail/SqliteConnection.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace sl::detail {
namespace {

// "file:" URI of a path, with every byte outside the unreserved set percent-encoded, so that
// '?', '#' and '%' in a directory name stay part of the name.
std::string fileUri(const std::filesystem::path& file, std::string_view parameters) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) absolute = file;
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : absolute.string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    if (!parameters.empty()) {
        uri += '?';
        uri += parameters;
    }
    return uri;
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

// The byte of the "-shm" index that every open connection holds a shared lock on, in SQLite's
// Unix file layout (the lock bytes start at 120; eight of them, then this one).
constexpr long long kIndexInUseByte = 128;

// A private directory for a copy of a store, removed with its contents when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "stormline-store-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

bool logIndexInUse(const std::filesystem::path& file) {
    std::filesystem::path shm = file;
    shm += "-shm";
    struct stat info {};
    if (::lstat(shm.c_str(), &info) != 0) return false;
    // The kernel's table of file locks, read rather than probed: opening and closing the index
    // file here would drop the locks this process's own connections hold on it.
    std::ifstream locks("/proc/locks");
    if (!locks) return true;  // cannot tell: assume a live connection, the cautious reading
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string id, kind, mode, access, pid, where, start, end;
        fields >> id >> kind;
        if (kind == "->") fields >> kind;  // a waiting lock
        fields >> mode >> access >> pid >> where >> start >> end;
        if (where != device) continue;
        long long first = std::atoll(start.c_str());
        long long last = end == "EOF" ? std::numeric_limits<long long>::max() : std::atoll(end.c_str());
        if (first <= kIndexInUseByte && kIndexInUseByte <= last) return true;
    }
    return false;
}

bool isDamageCode(int resultCode) {
    int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteConnection::~SqliteConnection() { close(); }

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

int SqliteConnection::open(const std::filesystem::path& file, int flags, std::string_view uriParameters,
                           std::string& error) {
    close();
    std::string uri = fileUri(file, uriParameters);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return rc;
    }
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    return SQLITE_OK;
}

int SqliteConnection::openSnapshot(const std::filesystem::path& file, std::string& error) {
    close();
    ScratchDirectory scratch;
    if (scratch.path().empty()) {
        error = "cannot make a private directory to read a copy of the store in";
        return SQLITE_CANTOPEN;
    }
    std::filesystem::path copy = scratch.path() / "store.sqlite";
    std::filesystem::path wal = file, walCopy = copy;
    wal += "-wal";
    walCopy += "-wal";
    std::error_code ec;
    std::filesystem::copy_file(file, copy, ec);
    if (!ec && fileExists(wal)) std::filesystem::copy_file(wal, walCopy, ec);
    if (ec) {
        error = "cannot copy the store to read it: " + ec.message();
        return SQLITE_IOERR;
    }
    SqliteConnection source;
    // Read-write on the copy: replaying the log rebuilds its index there, and only there.
    int rc = source.open(copy, SQLITE_OPEN_READWRITE, "", error);
    if (rc != SQLITE_OK) return rc;
    rc = open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, "", error);
    if (rc != SQLITE_OK) return rc;
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source.handle(), "main");
    if (!backup) {
        rc = sqlite3_extended_errcode(db_);
        error = lastError();
        close();
        return rc;
    }
    int stepRc = sqlite3_backup_step(backup, -1);
    int finishRc = sqlite3_backup_finish(backup);
    if (stepRc != SQLITE_DONE || finishRc != SQLITE_OK) {
        rc = sqlite3_extended_errcode(source.handle());
        if (rc == SQLITE_OK) rc = stepRc != SQLITE_DONE ? stepRc : finishRc;
        error = source.lastError();
        close();
        return rc;
    }
    return SQLITE_OK;
}

int SqliteConnection::openQuietReader(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path wal = file;
    wal += "-wal";
    int rc = SQLITE_OK;
    if (fileExists(wal) && !logIndexInUse(file)) {
        // A log nobody has open: left by a killed game, possibly half written. Its index may be
        // stale in a way only a writer can repair, so read a copy, replayed in private.
        return openSnapshot(file, error);
    }
    if (!fileExists(wal)) {
        // No log, so no writer has the file open: read the file alone; no lock, log or index
        // file is touched or made.
        rc = open(file, SQLITE_OPEN_READONLY, "mode=ro&immutable=1", error);
    } else {
        // A log (a running game, even one that has not written yet, or a killed one): read it
        // through the existing index without writing to it, so later writes are seen too.
        // Without an index file, SQLite has to create one to read the log.
        rc = open(file, SQLITE_OPEN_READONLY, "mode=ro&readonly_shm=1", error);
        if (rc == SQLITE_OK) rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (rc == SQLITE_OK) {
            // The index is only opened on the first read: make it now so a missing one shows here.
            rc = exec("SELECT count(*) FROM sqlite_schema", error);
            if ((rc & 0xff) == SQLITE_CANTOPEN) {
                error.clear();
                rc = open(file, SQLITE_OPEN_READONLY, "mode=ro", error);
                if (rc == SQLITE_OK) rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            } else if (isDamageCode(rc)) {
                error.clear();
                rc = SQLITE_OK;  // the caller's checks report the damage in their own words
            }
        }
    }
    if (rc != SQLITE_OK) {
        if (error.empty()) error = sqlite3_errstr(rc);
        close();
    }
    return rc;
}

int SqliteConnection::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        rc = sqlite3_extended_errcode(db_);
    }
    sqlite3_free(message);
    return rc;
}

void SqliteConnection::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string SqliteConnection::lastError() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }

std::string SqliteConnection::failureText(int resultCode) const {
    const int err = db_ ? sqlite3_system_errno(db_) : 0;
    const std::string system = err != 0 ? std::string(" (") + std::strerror(err) + ")" : std::string();
    if (err == ENOSPC || err == EDQUOT || (resultCode & 0xff) == SQLITE_FULL)
        return "the disk is full" + system;
    switch (resultCode & 0xff) {
        case SQLITE_READONLY: return "the store cannot be written: its file or folder is read-only" + system;
        case SQLITE_PERM:
        case SQLITE_AUTH: return "the store cannot be written: permission denied" + system;
        case SQLITE_IOERR: return "the disk could not be written or read" + system;
        case SQLITE_PROTOCOL:
            return "its log's shared index is in a state only a writer can repair (locking protocol)" + system;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is using the store" + system;
        default: break;
    }
    return lastError() + system;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int SqliteStatement::prepare(const SqliteConnection& connection, const char* sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    int rc = sqlite3_prepare_v3(connection.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    return rc == SQLITE_OK ? rc : sqlite3_extended_errcode(connection.handle());
}

void SqliteStatement::bindText(int index, std::string_view text) {
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}
void SqliteStatement::bindInt(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
void SqliteStatement::bindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void SqliteStatement::bindNull(int index) { sqlite3_bind_null(stmt_, index); }

int SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    return sqlite3_extended_errcode(sqlite3_db_handle(stmt_));
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }
long long SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

}  // namespace sl::detail
