#pragma once
// Shared helpers of the platform tests: temporary directories, file bytes, directory snapshots,
// child processes that die by SIGKILL, and checks of what was logged.
#include <filesystem>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sl::test {

// A fresh, uniquely named directory under the system temporary directory, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view bytes);
// `count` bytes of noise, the same for the same seed.
std::string randomBytes(std::size_t count, unsigned seed);

// Every regular file directly in `dir`, by name, with its bytes.
using DirSnapshot = std::map<std::string, std::string>;
DirSnapshot snapshot(const std::filesystem::path& dir);

// Runs `work` in a forked child, which is expected to end by killThisProcess() while its store is
// still open, so no destructor, close or checkpoint runs. Returns true when the child died of
// SIGKILL (a child whose work returns exits normally, and this returns false).
bool runInChildUntilKilled(const std::function<void()>& work);

// Kills the calling process with SIGKILL, at once.
[[noreturn]] void killThisProcess();

// True when one of the recent warnings or errors contains every fragment.
bool loggedProblem(std::initializer_list<std::string_view> fragments);

}  // namespace sl::test
