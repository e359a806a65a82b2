/*
 * Finds read-only files by trying a fixed list of directories in order and keeps what it reads in
 * memory, so a later request for the same name does no file access. Texts and data files have
 * separate caches, and a name is checked before it is ever joined to a directory. Loading or
 * locating a data file also records which directory supplied it, and later location queries answer
 * from that record. Failures are logged but not remembered, so asking again searches again.
 */
#include "engine/core/TextAssets.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

#include <unistd.h>

namespace sl {
namespace {

// The balance tables are a few KiB each; catalogues, layouts and controllers a few tens.
constexpr std::size_t kMaxTextAssetBytes = 4 * kMiB;
constexpr std::size_t kMaxDataFileBytes = 4 * kMiB;

std::filesystem::path executableDir() {
    // The error_code overload makes a failed link read return an empty path instead of throwing;
    // defaultSearchDirs then leaves out both directories that depend on it.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

// Without '.' or '/' in the accepted set, a name cannot climb out of the "text" directory it is
// joined to. The explicit ranges keep the test independent of the locale.
bool plainName(std::string_view name) {
    if (name.empty()) return false;
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        if (!ok) return false;
    }
    return true;
}

// Plain names joined by '/': no empty piece, no "." or "..", nothing absolute.
bool plainPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    // Each turn checks one piece: "catalog/guns.json" gives "catalog" (slash at 7), then
    // "guns.json" from 8, where no further slash ends the loop. "a//b" fails on its empty middle
    // piece.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view piece = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Only a whole piece of dots is refused here, so a name such as "a..b" still passes.
        if (piece.empty() || piece == "." || piece == "..") return false;
        for (char ch : piece) {
            bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                      ch == '-' || ch == '.';
            if (!ok) return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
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
        // The ".." is folded textually: an executable in /opt/game/bin gives
        // /opt/game/share/stormline/assets.
        dirs.push_back((exe / ".." / "share" / "stormline" / "assets").lexically_normal());
    }
    return dirs;
}

std::optional<std::string> TextAssets::load(std::string_view name) {
    // The cache is consulted before the name check, so a text stored with put() is found under
    // whatever name it was given, and it hides a file of the same name.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (!plainName(name)) {
        Log::error("text asset '{}': not a valid asset name", name);
        return std::nullopt;
    }
    for (const auto& dir : dirs_) {
        auto file = dir / "text" / (std::string(name) + ".txt");
        DataFileRead read = readDataFile(file, kMaxTextAssetBytes);
        // A directory without the file is normal and passed over silently. A file that exists but
        // cannot be read is logged, and a later directory may still supply the text.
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

std::optional<std::string> TextAssets::loadData(std::string_view path) {
    if (auto it = dataCache_.find(path); it != dataCache_.end()) return it->second;
    if (!plainPath(path)) {
        Log::error("data file '{}': not a valid path inside the assets directory", path);
        return std::nullopt;
    }
    for (const auto& dir : dirs_) {
        auto file = dir / std::string(path);
        DataFileRead read = readDataFile(file, kMaxDataFileBytes);
        if (read.outcome == DataFileRead::Outcome::Missing) continue;
        if (!read.ok()) {
            Log::error("data file '{}': {} cannot be read ({}); looking further", path, file.string(), read.problem);
            continue;
        }
        // Assignment rather than emplace: locateData may already have recorded a file in an
        // earlier directory that turned out to be unreadable, and the record must name the file
        // whose bytes are cached.
        dataFound_[std::string(path)] = file;
        Log::debug("data file '{}' read from {}", path, file.string());
        auto [it, _] = dataCache_.emplace(std::string(path), std::move(read.bytes));
        return it->second;
    }
    std::string searched;
    for (const auto& dir : dirs_) searched += (searched.empty() ? "" : ", ") + dir.string();
    Log::error("data file '{}' is missing (searched: {})", path, searched.empty() ? "nothing" : searched);
    return std::nullopt;
}

std::filesystem::path TextAssets::locateData(std::string_view path) {
    // A path already found by loadData or an earlier call here is returned without looking at the
    // disk again.
    if (auto found = dataFound_.find(path); found != dataFound_.end()) return found->second;
    if (!plainPath(path)) {
        Log::error("data file '{}': not a valid path inside the assets directory", path);
        return {};
    }
    for (const auto& dir : dirs_) {
        auto file = dir / std::string(path);
        std::error_code ec;
        // Only existence as a regular file is tested, not readability or size. With the error_code
        // overload, a directory that cannot be examined counts as not having the file.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        dataFound_[std::string(path)] = file;
        Log::debug("data file '{}' found at {}", path, file.string());
        return file;
    }
    std::string searched;
    for (const auto& dir : dirs_) searched += (searched.empty() ? "" : ", ") + dir.string();
    Log::error("data file '{}' is missing (searched: {})", path, searched.empty() ? "nothing" : searched);
    return {};
}

// A pure lookup that neither searches nor logs; locateData fills the same record as loadData, so
// its finds are reported here too.
std::filesystem::path TextAssets::dataPath(std::string_view path) const {
    auto it = dataFound_.find(path);
    return it == dataFound_.end() ? std::filesystem::path{} : it->second;
}

}  // namespace sl
