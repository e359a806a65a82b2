#pragma once
// Baked meshes on disk: one file per scene, written whole under a temporary name and then renamed.
//
// File: a header (magic "SLNAVMSH", format version, tile count, the bake key, payload size and a
// 64-bit FNV-1a checksum of the payload), then the payload: per tile its x and z, its size and its
// Detour data (padded to 4 bytes). Reading checks, before any data reaches Detour: the magic and
// version, the key against the current scene's, the file size against the header, the checksum, and
// every tile's position and its Detour header (magic, version, position and the size its counts
// add up to). Detour trusts tile data completely; a damaged tile would crash it.
#include "engine/nav/detail/NavBuilder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sl::detail {

bool writeNavCache(const std::filesystem::path& file, std::uint64_t key, const std::vector<NavTile>& tiles);
// Fills `tiles`; false with `why` saying what was wrong.
bool readNavCache(const std::filesystem::path& file, std::uint64_t key, const NavTileLayout& layout,
                  std::vector<NavTile>& tiles, std::string& why);
// The Detour header of one tile agrees with its place and its size.
bool tileDataIsSound(const unsigned char* data, std::size_t size, int x, int z, int maxPolys, std::string& why);

// A file name for a scene: letters, digits, '-' and '_' kept, anything else as '_'.
std::string cacheFileName(const std::string& sceneName);

}  // namespace sl::detail
