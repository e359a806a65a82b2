// The catalogues (guns, soldiers, maps) and the level balance as the game loads them at start: the
// input is the four files one after another, separated by NUL bytes (missing ones are absent files).
#include "fuzz/FuzzTargets.h"

#include "engine/core/TextAssets.h"
#include "game/profile/GameCatalog.h"

#include <cstdio>
#include <filesystem>

namespace sl::fuzz {

void catalogues(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const char* const kFiles[] = {GameCatalog::kGunsFile, GameCatalog::kSolidersFile, GameCatalog::kMapsFile,
                                         GameCatalog::kLevelsFile};
    const fs::path root = scratchFile("catalogue-assets");
    std::error_code ec;
    fs::remove_all(root, ec);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const char* name : kFiles) {
        if (input.data() == nullptr) break;
        const std::size_t end = input.find('\0');
        const fs::path file = root / name;
        fs::create_directories(file.parent_path(), ec);
        std::FILE* f = std::fopen(file.c_str(), "wb");
        require(f != nullptr, "the scratch file can be written");
        const std::string_view part = input.substr(0, end);
        if (!part.empty()) std::fwrite(part.data(), 1, part.size(), f);
        std::fclose(f);
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    TextAssets assets({root});
    const GameCatalog catalog = GameCatalog::load(assets);
    for (const CatalogGun& g : catalog.guns) require(catalog.findGun(g.name) != nullptr, "every catalogue gun is found by name");
    for (const CatalogSolider& s : catalog.soldiers)
        require(catalog.findSolider(s.name) != nullptr, "every catalogue soldier is found by name");
    for (const CatalogMap& m : catalog.maps) require(catalog.findMap(m.name) != nullptr, "every catalogue map is found by name");
}

}  // namespace sl::fuzz
