#pragma once
// Baked meshes on disk: one file per scene, written whole under a temporary name and then renamed.
//
// File: a header (magic "SLNAVMSH", format version, tile count, the bake key, payload size and a
// 64-bit FNV-1a checksum of the payload), then the payload: per tile its x and z, its size and its
// Detour data (padded to 4 bytes). Reading checks, before any data reaches Detour: the magic and
// version, the key against the current scene's, the file size against the header, the checksum, and
// every tile's position, its Detour header (magic, version, position and the size its counts add up
// to) and every index inside it. Detour trusts tile data completely: a tile with the right checksum
// but a bad index (a file not written by this game) would crash or hang it.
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
// One tile agrees with its place and its size, and every count, offset and index in it stays
// within the tile (see NavTileCheck.cpp); `why` then starts "a tile ...".
bool tileDataIsSound(const unsigned char* data, std::size_t size, int x, int z, int maxPolys, std::string& why);

// A file name for a scene: letters, digits, '-' and '_' kept, anything else as '_'.
std::string cacheFileName(const std::string& sceneName);

}  // namespace sl::detail
