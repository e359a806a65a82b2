/*
 * Implements the helpers that let platform tests work on real files and real process deaths. A
 * TempDir gives a test its own directory, the byte functions fill and compare what is in it, and a
 * forked child can be killed in the middle of its work to leave files as a crash would. The log
 * search then checks what was reported.
 */
#include "PlatformTestSupport.h"

#include "engine/core/Log.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace sl::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "stormline-platform-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real name only after this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code is used so that a failed removal does not throw from the
    // destructor.
    fs::remove_all(path_, ec);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

DirSnapshot snapshot(const fs::path& dir) {
    DirSnapshot files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files[entry.path().filename().string()] = entry.is_regular_file() ? readFile(entry.path()) : "<not a file>";
    }
    return files;
}

void killThisProcess() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(3);  // not reached
}

bool runInChildUntilKilled(const std::function<void()>& work) {
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Work that returns normally ends in _exit, so the child never runs on into the parent's
        // remaining tests.
        work();
        ::_exit(2);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool loggedProblem(std::initializer_list<std::string_view> fragments) {
    for (const std::string& message : Log::recentProblems()) {
        bool all = true;
        // All fragments must be in the same message; pieces spread over several do not count.
        for (auto fragment : fragments) all = all && message.find(fragment) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace sl::test
