/*
 * New store files are built here under a ".new" name beside the target, by writing the schema or
 * by copying a live database. In both cases leftovers are cleared first, the connection is closed
 * before the file is renamed, and installFile does the final step. Failures before that step leave
 * the target untouched, and the error paths remove the temporary file. A copy must also pass
 * inspectStore, the same check that later opens apply.
 */
#include "engine/platform/detail/StoreFormat.h"

#include "engine/platform/detail/StoreFiles.h"
#include "engine/platform/detail/StoreHealth.h"

namespace sl::detail {
namespace fs = std::filesystem;

namespace {

// Tables and marker in one transaction. user_version cannot be a bound parameter; its text is
// made from our own constant, never from data.
bool writeSchema(SqliteConnection& db, std::string& error) {
    // If BEGIN fails there is no transaction to roll back, so this returns at once.
    if (db.exec("BEGIN", error) != SQLITE_OK) return false;
    bool ok = db.exec(kCreateTablesSql, error) == SQLITE_OK;
    if (ok) {
        SqliteStatement marker;
        ok = marker.prepare(db, "INSERT INTO meta(name, value) VALUES('format', ?1)") == SQLITE_OK;
        if (ok) {
            marker.bindText(1, kStoreFormat);
            ok = marker.step() == SQLITE_DONE;
        }
        // The connection's message is fetched here because the later ROLLBACK would replace it.
        if (!ok) error = db.lastError();
    }
    std::string setVersion = "PRAGMA user_version = " + std::to_string(kStoreUserVersion);
    ok = ok && db.exec(setVersion.c_str(), error) == SQLITE_OK;
    ok = ok && db.exec("COMMIT", error) == SQLITE_OK;
    if (!ok) {
        // ROLLBACK gets its own string so that the caller still sees the first error.
        std::string ignored;
        db.exec("ROLLBACK", ignored);
    }
    return ok;
}

}  // namespace

bool createEmptyStore(const fs::path& target, std::string& error) {
    fs::path temporary = withSuffix(target, ".new");
    // Tables left in an old temporary file would make CREATE TABLE fail, so the build starts from
    // nothing.
    removeTemporary(temporary);
    {
        SqliteConnection db;
        // The switch to WAL comes after writeSchema has committed, since SQLite cannot enter that
        // mode inside a transaction. The mode is stored in the file and lasts for later opens.
        if (db.open(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "", error) != SQLITE_OK ||
            !writeSchema(db, error) || db.exec("PRAGMA journal_mode=WAL", error) != SQLITE_OK) {
            error = "cannot create " + temporary.string() + ": " + error;
            // The connection is closed before its files are deleted, so it cannot write to them or
            // leave new ones behind.
            db.close();
            removeTemporary(temporary);
            return false;
        }
    }  // closing checkpoints the log into the file and removes it
    if (!installFile(temporary, target, false, error)) {
        removeTemporary(temporary);
        return false;
    }
    return true;
}

bool copyStore(const SqliteConnection& source, const fs::path& target, bool replace, std::string& error) {
    fs::path temporary = withSuffix(target, ".new");
    removeTemporary(temporary);
    {
        SqliteConnection dest;
        if (dest.open(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "", error) != SQLITE_OK) {
            error = "cannot create " + temporary.string() + ": " + error;
            removeTemporary(temporary);
            return false;
        }
        // The backup reads through the source connection, so committed changes still in its log
        // are copied too. A failure to start is recorded on the destination, hence
        // dest.lastError().
        sqlite3_backup* backup = sqlite3_backup_init(dest.handle(), "main", source.handle(), "main");
        if (!backup) {
            error = "cannot start copying to " + temporary.string() + ": " + dest.lastError();
            dest.close();
            removeTemporary(temporary);
            return false;
        }
        // -1 copies all remaining pages in one call, and success is SQLITE_DONE, not SQLITE_OK.
        int stepRc = sqlite3_backup_step(backup, -1);
        // finish must run even after a failed step, because it releases the backup object. It can
        // return SQLITE_OK after a step that ended in SQLITE_BUSY, so both codes are tested and
        // the step's is reported first.
        int finishRc = sqlite3_backup_finish(backup);
        if (stepRc != SQLITE_DONE || finishRc != SQLITE_OK) {
            error = "copying to " + temporary.string() +
                    " failed: " + sqlite3_errstr(stepRc != SQLITE_DONE ? stepRc : finishRc);
            dest.close();
            removeTemporary(temporary);
            return false;
        }
    }
    // The check comes before the install, so with `replace` a bad copy never displaces the
    // existing target.
    StoreHealth health = inspectStore(temporary);
    if (health.state != StoreState::Healthy) {
        error = "the copy " + temporary.string() + " failed its check: " + health.reason;
        removeTemporary(temporary);
        return false;
    }
    if (!installFile(temporary, target, replace, error)) {
        removeTemporary(temporary);
        return false;
    }
    return true;
}

}  // namespace sl::detail
