#include "engine/core/TextAssets.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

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
        dirs.push_back(exe / ".." / "share" / "stormline" / "assets");
    }
    dirs.push_back(std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets");
    return dirs;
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
        auto [it, _] = cache_.emplace(std::string(name), std::move(read.bytes));
        return it->second;
    }
    std::string searched;
    for (const auto& dir : dirs_) searched += (searched.empty() ? "" : ", ") + (dir / "text").string();
    Log::error("text asset '{}' is missing (searched: {})", name, searched.empty() ? "nothing" : searched);
    return std::nullopt;
}

}  // namespace sl
