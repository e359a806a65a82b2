// The profile store file as the game finds it at start: whatever the bytes of prefs.sqlite, opening
// never crashes, a store that opens reads back every entry, and a damaged one is set aside.
#include "fuzz/FuzzTargets.h"

#include "engine/platform/SqlitePreferenceStore.h"

#include <cstdio>
#include <filesystem>

namespace sl::fuzz {

void preferenceStore(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = scratchFile("store");
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    std::FILE* f = std::fopen((dir / SqlitePreferenceStore::kFileName).c_str(), "wb");
    require(f != nullptr, "the scratch store can be written");
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    auto opened = SqlitePreferenceStore::open(dir);
    if (!opened.ok()) return;
    for (const PreferenceEntry& e : opened.store->entries()) {
        (void)opened.store->getInt(e.key);
        (void)opened.store->getString(e.key);
    }
    opened.store->setInt("Money", 1);
    require(opened.store->getInt("Money") == 1 || !opened.store->lastWriteSucceeded(), "a save that succeeded reads back");
}

}  // namespace sl::fuzz
