#pragma once
// The open sequence of the preference store: check, move damage aside, restore or start fresh,
// open for use, refresh the last good copy.
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/detail/SqliteConnection.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sl::detail {

struct OpenedStore {
    SqlitePreferenceStore::OpenStatus status = SqlitePreferenceStore::OpenStatus::Failed;
    SqliteConnection connection;  // closed on Failed, and for a read-only view of a missing store
    std::string message;
    std::vector<std::filesystem::path> movedAside;
};

OpenedStore openStoreFiles(const std::filesystem::path& directory, SqlitePreferenceStore::Mode mode);

}  // namespace sl::detail
