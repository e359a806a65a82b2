#pragma once
// Creating the game's own directories (profile, state, caches): every directory that does not exist
// yet is made readable by its owner only (0700), as the XDG base-directory convention asks,
// whatever the umask. Directories that already exist are left as they are.
#include <filesystem>
#include <system_error>

namespace sl {

// Like std::filesystem::create_directories, with mode 0700 for each directory it makes. True when
// `dir` exists as a directory afterwards; otherwise false with `error` set.
bool createPrivateDirectories(const std::filesystem::path& dir, std::error_code& error);

}  // namespace sl
