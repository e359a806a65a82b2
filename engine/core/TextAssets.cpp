#include "engine/core/TextAssets.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <unistd.h>

namespace sl {
namespace {

// The balance tables are a few KiB each.
constexpr std::size_t kMaxTextAssetBytes = 4 * kMiB;

std::filesystem::path executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

// True when `exe` lies under the build tree this binary was configured in.
bool runsFromBuildTree(const std::filesystem::path& exe) {
#ifdef STORMLINE_BUILD_DIR
    std::error_code ec;
    auto build = std::filesystem::weakly_canonical(STORMLINE_BUILD_DIR, ec);
    if (ec) return false;
    auto here = std::filesystem::weakly_canonical(exe, ec);
    if (ec) return false;
    return std::mismatch(build.begin(), build.end(), here.begin(), here.end()).first == build.end();
#else
    (void)exe;
    return true;
#endif
}

bool plainName(std::string_view name) {
    if (name.empty()) return false;
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::vector<std::filesystem::path> TextAssets::defaultSearchDirs(const std::filesystem::path& explicitDir) {
    std::vector<std::filesystem::path> dirs;
    if (!explicitDir.empty()) dirs.push_back(explicitDir);
    auto exe = executableDir();
    if (!exe.empty()) {
        dirs.push_back(exe / "assets");
        // An installed game: <prefix>/bin/stormline reads <prefix>/share/stormline, wherever the
        // prefix was moved to.
        dirs.push_back((exe / ".." / "share" / "stormline").lexically_normal());
    }
    // The source tree only serves a game run from its own build tree (source last); an installed
    // game never reaches back into the checkout it was built from, and a build-tree game never
    // reads an older installed copy.
    if (exe.empty() || runsFromBuildTree(exe)) {
        dirs.push_back(std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets");
        dirs.push_back(std::filesystem::path(STORMLINE_SOURCE_DIR) / "content");
        return dirs;
    }
#ifdef STORMLINE_INSTALL_DATA_DIR
    std::filesystem::path installed(STORMLINE_INSTALL_DATA_DIR);
    if (std::find(dirs.begin(), dirs.end(), installed) == dirs.end()) dirs.push_back(installed);
#endif
    return dirs;
}

std::optional<std::filesystem::path> TextAssets::findFile(const std::filesystem::path& relative) const {
    std::error_code ec;
    for (const auto& dir : dirs_) {
        auto file = dir / relative;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> TextAssets::load(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (!plainName(name)) {
        Log::error("text asset '{}': not a valid asset name", name);
        return std::nullopt;
    }
    for (const auto& dir : dirs_) {
        auto file = dir / "text" / (std::string(name) + ".txt");
        DataFileRead read = readDataFile(file, kMaxTextAssetBytes);
        if (read.outcome == DataFileRead::Outcome::Missing) continue;
        if (!read.ok()) {
            Log::error("text asset '{}': {} cannot be read ({}); looking further", name, file.string(), read.problem);
            continue;
        }
        Log::debug("text asset '{}' read from {}", name, file.string());
        auto [it, _] = cache_.emplace(std::string(name), std::move(read.bytes));
        return it->second;
    }
    std::string searched;
    for (const auto& dir : dirs_) searched += (searched.empty() ? "" : ", ") + (dir / "text").string();
    Log::error("text asset '{}' is missing (searched: {})", name, searched.empty() ? "nothing" : searched);
    return std::nullopt;
}

}  // namespace sl
