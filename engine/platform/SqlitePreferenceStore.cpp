/*
 * Puts the preference interface on top of a database table on disk. open first has
 * detail::openStoreFiles find or prepare the files and decide the status, then attaches the
 * resulting connection to a PrefsTable; a store object is made only when both steps succeed. After
 * that, reads and writes go to the table, and a failed save is logged here and passed to the base
 * class through reportWriteFailure.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/detail/PrefsTable.h"
#include "engine/platform/detail/StoreOpening.h"

namespace sl {

class SqlitePreferenceStore::Impl {
public:
    std::filesystem::path file;
    detail::PrefsTable table;
};

std::string_view openStatusName(SqlitePreferenceStore::OpenStatus status) {
    using Status = SqlitePreferenceStore::OpenStatus;
    switch (status) {
        case Status::Ok: return "ok";
        case Status::Fresh: return "fresh";
        case Status::RestoredFromGoodCopy: return "restored-from-good-copy";
        case Status::FreshAfterDamage: return "fresh-after-damage";
        case Status::Failed: return "failed";
    }
    return "unknown";
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::open(const std::filesystem::path& directory, Mode mode) {
    detail::OpenedStore opened = detail::openStoreFiles(directory, mode);
    OpenResult result;
    result.status = opened.status;
    result.message = std::move(opened.message);
    result.movedAside = std::move(opened.movedAside);
    // The result carries the message and any moved files but no store, so callers must check
    // before using it.
    if (opened.status == OpenStatus::Failed) return result;

    auto impl = std::make_unique<Impl>();
    // Set before attaching, because the error message below needs it.
    impl->file = directory / kFileName;
    std::string error;
    if (!impl->table.attach(std::move(opened.connection), mode == Mode::ReadWrite, error)) {
        // Replaces the earlier status, so files that opened as Fresh can still end as Failed here.
        result.status = OpenStatus::Failed;
        result.message = "cannot use preference store " + impl->file.string() + ": " + error;
        Log::error("{}", result.message);
        return result;
    }
    // Any status other than Failed comes with a usable store, FreshAfterDamage included.
    result.store.reset(new SqlitePreferenceStore(std::move(impl)));
    return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr must be able to delete it.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

const std::filesystem::path& SqlitePreferenceStore::file() const { return impl_->file; }
bool SqlitePreferenceStore::isReadOnly() const { return !impl_->table.writable(); }

std::vector<PreferenceEntry> SqlitePreferenceStore::entries() const { return impl_->table.entries(impl_->file); }

std::optional<PreferenceValue> SqlitePreferenceStore::read(std::string_view key) const {
    return impl_->table.read(key, impl_->file);
}

void SqlitePreferenceStore::write(std::string_view key, const PreferenceValue& value) {
    // Every save is in the debug log as it starts and once it is on disk, key and value quoted, so
    // that a check after a crash can tell what the game had been told was saved.
    const bool traced = Log::logger().should_log(spdlog::level::debug);
    // The level is tested first so that value.text() is not built for every save when debug
    // logging is off.
    if (traced) Log::debug("preference {:?} saving {} {:?}", key, preferenceKindName(value.kind), value.text());
    std::string error;
    if (!impl_->table.write(key, value, error)) {
        Log::error("preference '{}' was not saved to {}: {}", key, impl_->file.string(), error);
        // Clears the success flag that set() had preset. The early return also skips the "saved"
        // line, so a "saving" line without its partner marks a save that did not finish.
        reportWriteFailure(key, error);
        return;
    }
    if (traced) Log::debug("preference {:?} saved", key);
}

bool SqlitePreferenceStore::writeBatch(const std::vector<Entry>& values) {
    // Logged as single saves are (see write), the batch announced first: all of it or none is saved.
    const bool traced = Log::logger().should_log(spdlog::level::debug);
    if (traced) {
        Log::debug("preference batch of {} saving", values.size());
        for (const Entry& e : values)
            Log::debug("preference {:?} saving {} {:?}", e.key, preferenceKindName(e.value.kind), e.value.text());
    }
    std::string error;
    // One call covers the whole batch, so its single result holds for every entry.
    if (impl_->table.writeBatch(values, error)) {
        if (traced)
            for (const Entry& e : values) Log::debug("preference {:?} saved", e.key);
        return true;
    }
    // An empty batch has no front() to read, so its key is left empty.
    const std::string firstKey = values.empty() ? std::string() : values.front().key;
    if (values.size() == 1)
        Log::error("preference '{}' was not saved to {}: {}", firstKey, impl_->file.string(), error);
    else
        Log::error("{} preferences written together ({}, ...) were not saved to {}, none of them: {}", values.size(),
                   firstKey, impl_->file.string(), error);
    // Reported once under the first key, so a failed batch of five adds 1 to the failure count,
    // not 5.
    reportWriteFailure(firstKey, error);
    return false;
}

}  // namespace sl
