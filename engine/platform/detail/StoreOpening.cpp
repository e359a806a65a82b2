/*
 * Opening a store means deciding what its current state allows, then returning a connection
 * together with a status, a message and the paths of files set aside. Read-only mode inspects and
 * reports but changes nothing in the folder. Read-write mode inspects first, then repairs or
 * creates if needed, opens for writing, and last refreshes the good copy from the opened store.
 * That order matters: the good copy is the source for a repair, so it is overwritten only once the
 * main store has been checked and opened.
 */
#include "engine/platform/detail/StoreOpening.h"

#include "engine/core/Log.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/detail/LogScan.h"
#include "engine/platform/detail/StoreFiles.h"
#include "engine/platform/detail/StoreFormat.h"
#include "engine/platform/detail/StoreHealth.h"

#include <fstream>
#include <iterator>

namespace sl::detail {
namespace fs = std::filesystem;
using Status = SqlitePreferenceStore::OpenStatus;
namespace {

// Failures are logged here, so callers return the result without logging it again. The message is
// logged before it is moved into the result.
OpenedStore failed(std::string message) {
    Log::error("{}", message);
    OpenedStore result;
    result.status = Status::Failed;
    result.message = std::move(message);
    return result;
}

std::string joined(const std::vector<fs::path>& paths) {
    std::string text;
    for (const auto& path : paths) text += (text.empty() ? "" : ", ") + path.string();
    return text;
}

// A log nobody has open was left by a game that did not close the store. Replaying it stops at
// the first damaged frame; saved changes after that frame are lost. That is said in the log, and
// (unless read-only) the damaged log is kept aside before the store is opened and replays it.
void reportDamagedLog(const fs::path& file, bool keepCopy, std::vector<fs::path>& kept) {
    const fs::path wal = withSuffix(file, "-wal");
    // A log in use by another connection is not a leftover, and its contents may still change
    // while they are being read.
    if (!pathExists(wal) || logIndexInUse(file)) return;
    std::error_code ec;
    // The error_code overload returns false on failure, so a log that cannot be examined is
    // skipped and opening goes on.
    if (!fs::is_regular_file(wal, ec)) return;
    std::string bytes;
    {
        std::ifstream in(wal, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    LogScan scan = scanLog(bytes);
    // Damage that costs no saved change is not worth an error, so it passes without a message.
    if (!scan.losesSavedChanges()) return;
    // With firstBadFrame 1 and nothing replayed the text says "at its header"; with firstBadFrame
    // 7 it says "at frame 7".
    std::string where = scan.firstBadFrame <= 1 && scan.replayedFrames == 0 ? std::string("at its header")
                                                                            : "at frame " + std::to_string(scan.firstBadFrame);
    std::string message = "preference store " + file.string() + ": its log " + wal.string() + " is damaged " + where +
                          "; " + std::to_string(scan.lostCommits) +
                          " saved change(s) after that point cannot be replayed and are lost";
    if (!keepCopy) {
        Log::error("{} (left untouched: read-only)", message);
        return;
    }
    std::string error;
    fs::path copy = copyAside(file, "-wal", "damaged", error);
    // Failing to keep a copy does not stop the opening; the reason is only added to the log entry.
    if (copy.empty()) {
        Log::error("{}; {}", message, error);
        return;
    }
    kept.push_back(copy);
    Log::error("{}; the damaged log is kept as {}", message, copy.string());
}

OpenedStore openReadOnly(const fs::path& file, const fs::path& goodCopy) {
    StoreHealth health = inspectStore(file);
    switch (health.state) {
        case StoreState::Missing:
            // Leftovers show that a store once existed. Reporting a fresh profile would hide the
            // loss, and this mode may not repair it.
            if (pathExists(goodCopy) || hasCompanions(file)) {
                return failed("preference store " + file.string() +
                              " is missing although its last good copy or log files remain; left untouched "
                              "(read-only); a normal start restores the last good copy");
            }
            {
                OpenedStore result;
                // The connection stays unopened in this result, so Fresh in read-only mode comes
                // without a database to query.
                result.status = Status::Fresh;
                result.message = "no preference store at " + file.string() + " yet; an empty profile (nothing created)";
                Log::info("{}", result.message);
                return result;
            }
        case StoreState::Damaged:
            return failed("preference store " + file.string() + " is damaged (" + health.reason +
                          "); left untouched (read-only)");
        case StoreState::Unreadable:
            return failed("cannot read preference store " + file.string() + ": " + health.reason);
        case StoreState::Healthy: break;
    }
    OpenedStore result;
    // With keepCopy false nothing is copied, so movedAside stays empty.
    reportDamagedLog(file, false, result.movedAside);
    std::string error;
    if (result.connection.openQuietReader(file, error) != SQLITE_OK) {
        return failed("cannot open preference store " + file.string() + " read-only: " + error);
    }
    result.status = Status::Ok;
    result.message = "opened preference store " + file.string() + " read-only";
    return result;
}

// Moves a damaged or lost store aside and puts the last good copy, or an empty store, in its place.
OpenedStore replaceDamagedStore(const fs::path& file, const fs::path& goodCopy, const std::string& reason) {
    // The old files are moved first because both ways of filling the name, copyStore without
    // replace and createEmptyStore, refuse an existing target. When only the main file is missing,
    // this still clears a stale "-wal" that SQLite could otherwise try to apply to the new store.
    OpenedStore result;
    // A failure after something was moved still reports where it went.
    auto fail = [&result](std::string message) {
        OpenedStore failure = failed(std::move(message));
        failure.movedAside = result.movedAside;
        return failure;
    };
    Log::error("preference store {} is damaged: {}", file.string(), reason);
    MovedAside moved = moveAside(file, "damaged");
    // The paths are stored before the outcome is tested, since a move that failed halfway may
    // already have renamed some files.
    result.movedAside = moved.paths;
    if (!moved.ok)
        return fail("cannot move the damaged preference store aside (" + moved.error + "); nothing else was changed");
    if (!moved.paths.empty()) Log::error("moved the damaged preference store aside to {}", joined(moved.paths));

    std::string error;
    StoreHealth good = inspectStore(goodCopy);
    if (good.state == StoreState::Unreadable) {
        // Starting fresh now would replace that copy at the next open: stop instead.
        return fail("cannot read the last good copy " + goodCopy.string() + " (" + good.reason +
                    "); not starting a fresh profile over it");
    }
    if (good.state == StoreState::Healthy) {
        // The good copy is only read and stays where it is, so a failed restore can be tried again
        // at the next open.
        SqliteConnection source;
        if (source.openQuietReader(goodCopy, error) != SQLITE_OK || !copyStore(source, file, false, error)) {
            return fail("cannot restore " + file.string() + " from the last good copy " + goodCopy.string() + ": " +
                        error);
        }
        result.status = Status::RestoredFromGoodCopy;
        result.message = "preference store " + file.string() + " was damaged (" + reason +
                         "); restored the last good copy " + goodCopy.string();
        Log::warn("{}", result.message);
        return result;
    }
    // A missing good copy skips this block, as there is nothing to move.
    if (good.state == StoreState::Damaged) {
        Log::error("the last good copy {} is damaged too: {}", goodCopy.string(), good.reason);
        MovedAside movedGood = moveAside(goodCopy, "damaged");
        // The new paths are appended after those of the main store, and before the test of
        // movedGood.ok, so a partial move is reported as well.
        result.movedAside.insert(result.movedAside.end(), movedGood.paths.begin(), movedGood.paths.end());
        if (!movedGood.ok) return fail("cannot move the damaged good copy aside (" + movedGood.error + ")");
        Log::error("moved the damaged good copy aside to {}", joined(movedGood.paths));
    }
    // By now the good copy is either absent or moved aside, so an empty store cannot cause a
    // usable copy to be overwritten later.
    if (!createEmptyStore(file, error)) return fail("cannot create a fresh preference store: " + error);
    result.status = Status::FreshAfterDamage;
    result.message = "preference store " + file.string() + " was damaged (" + reason +
                     ") and no usable last good copy exists; started a fresh, empty profile";
    Log::error("{}", result.message);
    return result;
}

bool openForWriting(SqliteConnection& db, const fs::path& file, std::string& error) {
    // SQLITE_OPEN_CREATE is left out on purpose: if the file has vanished since the inspection,
    // the open fails instead of making a database without tables or marker.
    if (db.open(file, SQLITE_OPEN_READWRITE, "", error) != SQLITE_OK) return false;
    // SQLite quietly falls back to reading a file it may not write: say so now, since every save
    // of this session will fail (each failure is reported too).
    if (sqlite3_db_readonly(db.handle(), "main") == 1)
        Log::error("preference store {} cannot be written (the file or its folder is read-only); progress will not "
                   "be saved this session",
                   file.string());
    sqlite3_busy_timeout(db.handle(), 2000);
    SqliteStatement journal;
    if (journal.prepare(db, "PRAGMA journal_mode=WAL") != SQLITE_OK || journal.step() != SQLITE_ROW ||
        journal.columnText(0) != "wal") {
        error = "cannot switch to write-ahead logging: " + db.lastError();
        return false;
    }
    // FULL: each commit syncs the log, so a returned write survives a crash or power loss.
    return db.exec("PRAGMA synchronous=FULL", error) == SQLITE_OK;
}

// Problems here are only logged, because the main store is already open and usable without a new
// copy. A missing good copy needs no special case: copyStore then makes the first one.
void refreshGoodCopy(const SqliteConnection& db, const fs::path& goodCopy) {
    StoreHealth good = inspectStore(goodCopy);
    if (good.state == StoreState::Unreadable) {
        Log::warn("cannot read the last good copy {} ({}); leaving it as it is", goodCopy.string(), good.reason);
        // Unreadable says nothing about the contents, so the copy may still be good and is not
        // replaced.
        return;
    }
    if (good.state == StoreState::Damaged) {
        Log::error("the last good copy {} is damaged: {}", goodCopy.string(), good.reason);
        MovedAside moved = moveAside(goodCopy, "damaged");
        if (!moved.ok) {
            Log::warn("cannot move the damaged good copy aside ({}); not refreshing it", moved.error);
            // Going on would replace the damaged copy, which is meant to be kept under another
            // name.
            return;
        }
        Log::error("moved the damaged good copy aside to {}", joined(moved.paths));
    }
    std::string error;
    // The source is the open connection, so changes still in the log are included. The previous
    // good copy keeps its name until the new one has passed its check.
    if (!copyStore(db, goodCopy, true, error)) Log::warn("cannot refresh the last good copy: {}", error);
}

OpenedStore openReadWrite(const fs::path& directory, const fs::path& file, const fs::path& goodCopy) {
    // The folder must exist before the inspection, since a new store and its temporary file are
    // created inside it.
    DirectoryStatus dir = ensureDirectory(directory);
    if (!dir.ok) return failed("cannot open the preference store: " + dir.message);

    OpenedStore result;
    // The Healthy case relies on this preset; the other cases replace the status or return.
    result.status = Status::Ok;
    StoreHealth health = inspectStore(file);
    switch (health.state) {
        case StoreState::Unreadable:
            return failed("cannot read preference store " + file.string() + ": " + health.reason);
        // The whole result is replaced here, including the Ok status, with either a repaired store
        // or a failure that is caught after the switch.
        case StoreState::Damaged: result = replaceDamagedStore(file, goodCopy, health.reason); break;
        case StoreState::Missing:
            if (pathExists(goodCopy) || hasCompanions(file)) {
                result = replaceDamagedStore(file, goodCopy,
                                             "the file is missing although its last good copy or log files remain");
            } else {
                std::string error;
                if (!createEmptyStore(file, error)) return failed("cannot create preference store: " + error);
                result.status = Status::Fresh;
                result.message = "created a new preference store " + file.string();
                Log::info("{}", result.message);
            }
            break;
        case StoreState::Healthy:
            result.message = "opened preference store " + file.string();
            // This has to run before openForWriting, because that open replays the log and the
            // damaged part could no longer be copied.
            reportDamagedLog(file, true, result.movedAside);
            break;
    }
    // After a failed repair there may be no file under the store's name, so no open is attempted.
    if (result.status == Status::Failed) return result;

    std::string error;
    if (!openForWriting(result.connection, file, error)) {
        // The paths are taken out first because the next assignment overwrites result, and the
        // caller still needs to know where the files went.
        auto moved = std::move(result.movedAside);
        result = failed("cannot open preference store " + file.string() + ": " + error);
        result.movedAside = std::move(moved);
        return result;
    }
    refreshGoodCopy(result.connection, goodCopy);
    return result;
}

}  // namespace

OpenedStore openStoreFiles(const fs::path& directory, SqlitePreferenceStore::Mode mode) {
    fs::path file = directory / SqlitePreferenceStore::kFileName;
    fs::path goodCopy = directory / SqlitePreferenceStore::kGoodCopyName;
    // Read-only mode is not given the directory, so it has no way to create it.
    if (mode == SqlitePreferenceStore::Mode::ReadOnly) return openReadOnly(file, goodCopy);
    return openReadWrite(directory, file, goodCopy);
}

}  // namespace sl::detail
