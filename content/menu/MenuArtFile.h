#pragma once
// The menu's pictures kept on disk between runs, one file per group of pictures:
// "<group>.v<version>.bin" in the cache directory. A file is used only when everything in it
// checks out: its magic, format version, the group's key (what the pictures are of), the number
// of pictures, every size, the file's length and a checksum of the pixels. Anything else (missing,
// short, damaged, stale) is reported and the pictures are drawn again and written anew.
#include "engine/ui/UiDrawList.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sl {

// The engine service that tells the menu where to keep its pictures (no service: drawn every run).
struct MenuArtDisk {
    std::filesystem::path dir;  // $XDG_CACHE_HOME/stormline/menu-art in the game
};

class MenuArtFile {
public:
    // Bump whenever a picture's drawing changes: files of other versions are never read.
    static constexpr int kVersion = 1;

    static std::filesystem::path path(const std::filesystem::path& dir, const std::string& group);
    // True with `out` filled when the file holds `count` pictures made for `key`; otherwise false,
    // with the reason in `problem` (empty when there simply is no file yet).
    static bool load(const std::filesystem::path& file, const std::string& key, std::size_t count,
                     std::vector<UiBitmap>& out, std::string& problem);
    // Writes the pictures (through a temporary file, so a reader never sees half of one).
    static bool save(const std::filesystem::path& file, const std::string& key, const std::vector<UiBitmap>& bitmaps,
                     std::string& problem);
};

}  // namespace sl
