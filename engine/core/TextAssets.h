#pragma once
// Text assets: read-only texts shipped with the game, loaded by name from "text/NAME.txt" under the
// first assets directory that has it, and data files (catalogues, layouts, controllers) loaded by
// their path inside the assets directory. The directories are searched in order: an explicit
// --assets-dir, "assets/" next to the executable (the build links the source tree's assets there),
// and "../share/stormline/assets" next to it (an installed game). Loaded texts are cached.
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
    // The data file at `path` inside the first assets directory that has it ("catalog/guns.json"),
    // or nothing, with an error naming the file and the directories searched. A path is plain names
    // (letters, digits, '_', '-', '.') joined by '/'; nothing outside the assets directories is read.
    std::optional<std::string> loadData(std::string_view path);
    // Where a data file was found (after loadData), for messages; empty when it was not.
    std::filesystem::path dataPath(std::string_view path) const;
    // Where the data file at `path` is, for loaders that read files themselves; empty, with the same
    // error as loadData, when no directory has it.
    std::filesystem::path locateData(std::string_view path);
    // Replaces or adds an asset in memory (tests, generated content).
    void put(std::string name, std::string text) { cache_[std::move(name)] = std::move(text); }
    const std::vector<std::filesystem::path>& searchDirs() const { return dirs_; }

private:
    std::vector<std::filesystem::path> dirs_;
    std::map<std::string, std::string, std::less<>> cache_;
    std::map<std::string, std::string, std::less<>> dataCache_;
    std::map<std::string, std::filesystem::path, std::less<>> dataFound_;
};

}  // namespace sl
