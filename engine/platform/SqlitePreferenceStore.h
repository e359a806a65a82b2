#pragma once
// The profile on disk: a preference store kept in "prefs.sqlite" inside the profile directory.
//
// Durability: every set is on disk when the call returns (one transaction per write, fully
// synced), so a profile survives the game being killed at any moment. A batch is one transaction:
// a kill or a failure part-way leaves every key of it as it was.
//
// A game killed with the store open leaves its write-ahead log; the next open replays it (the
// check reads a private copy, so a log whose index only a writer can rebuild never blocks it). A
// log damaged so that saved changes after the damage cannot be replayed is reported in the log
// and a copy of it kept aside ("prefs.sqlite.damaged-20261223-160501-wal").
//
// Damage: at open the file is checked (database header, full integrity check, this store's schema
// marker). A damaged file, including an empty one or a missing one whose last good copy exists,
// is never taken for a new profile: it is moved aside with its log files under a dated name
// ("prefs.sqlite.damaged-20261223-160501"), an error is logged, and the last good copy
// ("prefs.good.sqlite", refreshed at every open from a store that passed the full check) is restored. Without a usable good copy a
// fresh, empty store starts and the log says so. Files are moved, never overwritten or deleted.
//
// ReadOnly mode is for support tools reading a profile: nothing is created, repaired or copied.
#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace sl {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    enum class Mode { ReadWrite, ReadOnly };

    enum class OpenStatus {
        Ok,                    // an existing, sound store
        Fresh,                 // no store existed: a new, empty one (ReadOnly: an empty view, nothing created)
        RestoredFromGoodCopy,  // the store was damaged or lost; the last good copy was restored
        FreshAfterDamage,      // the store was damaged or lost and no good copy was usable
        Failed,                // nothing usable was opened; see the message
    };

    struct OpenResult;

    static constexpr std::string_view kFileName = "prefs.sqlite";
    static constexpr std::string_view kGoodCopyName = "prefs.good.sqlite";

    // Opens the store in `directory` (created in ReadWrite mode when missing). Never throws; on
    // Failed the result holds no store and the message (also logged) says why.
    static OpenResult open(const std::filesystem::path& directory, Mode mode = Mode::ReadWrite);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::vector<Entry> entries() const override;

    // The store file, "<directory>/prefs.sqlite".
    const std::filesystem::path& file() const;
    bool isReadOnly() const;

protected:
    std::optional<PreferenceValue> read(std::string_view key) const override;
    void write(std::string_view key, const PreferenceValue& value) override;
    bool writeBatch(const std::vector<Entry>& values) override;

private:
    class Impl;
    explicit SqlitePreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct SqlitePreferenceStore::OpenResult {
    OpenStatus status = OpenStatus::Failed;
    std::unique_ptr<SqlitePreferenceStore> store;   // empty only when status is Failed
    std::string message;                            // what happened, in words for the log
    std::vector<std::filesystem::path> movedAside;  // where damaged files went, if any

    bool ok() const { return store != nullptr; }
};

// "ok", "fresh", "restored-from-good-copy", "fresh-after-damage", "failed".
std::string_view openStatusName(SqlitePreferenceStore::OpenStatus status);

}  // namespace sl
