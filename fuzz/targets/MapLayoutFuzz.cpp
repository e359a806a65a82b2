// A map's layout file (blocks, spawn points, start points, lamps) as the level scene reads it.
#include "fuzz/FuzzTargets.h"

#include "content/levels/LevelMaps.h"
#include "engine/core/TextAssets.h"

#include <cstdio>
#include <filesystem>

namespace sl::fuzz {

void mapLayout(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path root = scratchFile("map-assets");
    std::error_code ec;
    fs::create_directories(root / "maps", ec);
    std::FILE* f = std::fopen((root / "maps" / "fuzz.json").c_str(), "wb");
    require(f != nullptr, "the scratch file can be written");
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    TextAssets assets({root});
    const MapLayout layout = loadMapLayout(assets, "maps/fuzz.json", "Fuzz");
    require(!layout.starts.empty(), "a layout always has a start point");
}

}  // namespace sl::fuzz
