/*
 * Walks up from the wanted path to the nearest existing directory, collecting what is missing,
 * then creates those parts from the top down.
 */
#include "engine/core/PrivateDirectory.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace sl {
namespace fs = std::filesystem;

bool createPrivateDirectories(const fs::path& dir, std::error_code& error) {
    error.clear();
    // The missing part of the path, deepest first.
    std::vector<fs::path> missing;
    for (fs::path at = dir; !at.empty(); at = at.parent_path()) {
        std::error_code ec;
        const fs::file_status status = fs::status(at, ec);
        if (status.type() == fs::file_type::directory) break;
        if (status.type() != fs::file_type::not_found) {
            error = ec ? ec : std::make_error_code(std::errc::not_a_directory);
            return false;
        }
        missing.push_back(at);
        // The root is its own parent, so the climb would otherwise not end.
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may have made the directory since the check
        // above; if dir itself turns out to be something else, the final is_directory test reports
        // it.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = ec ? ec : std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

}  // namespace sl
