#pragma once
// Text assets: read-only texts shipped with the game, loaded by name from "text/NAME.txt" under the
// first assets directory that has it. The directories are searched in order: an explicit
// --assets-dir, "assets/" next to the executable, "../share/stormline" next to it (an installed
// game), then for a game run from its build tree the source tree's "assets/" and "content/", and
// for any other the data directory chosen at install time. Loaded texts are cached. Other data files
// (animator controllers under "animators/") are found in the same directories with findFile.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class TextAssets {
public:
    TextAssets() = default;
    explicit TextAssets(std::vector<std::filesystem::path> searchDirs) : dirs_(std::move(searchDirs)) {}

    // The usual search order for the running executable; `explicitDir` first when not empty.
    static std::vector<std::filesystem::path> defaultSearchDirs(const std::filesystem::path& explicitDir);

    // The text of asset `name`, or nothing (with an error in the log naming the asset and the
    // directories searched) when no directory has it. Names are plain: letters, digits, '_', '-'.
    std::optional<std::string> load(std::string_view name);
    // The first search directory that has `relative` (e.g. "animators/player.json") as a regular
    // file, or nothing.
    std::optional<std::filesystem::path> findFile(const std::filesystem::path& relative) const;
    // Replaces or adds an asset in memory (tests, generated content).
    void put(std::string name, std::string text) { cache_[std::move(name)] = std::move(text); }
    const std::vector<std::filesystem::path>& searchDirs() const { return dirs_; }

private:
    std::vector<std::filesystem::path> dirs_;
    std::map<std::string, std::string, std::less<>> cache_;
};

}  // namespace sl
