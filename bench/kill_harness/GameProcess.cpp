/*
 * Starts a command as a child process with its own data directories, then kills it after a delay
 * or waits for it up to a limit. pid_ carries the state between calls: positive while a child is
 * still to be collected, -1 once reap has its status. Both waiting methods poll reap, and when
 * time runs out they send SIGKILL and collect the child with a blocking wait.
 */
#include "GameProcess.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace sl::bench {
namespace {

RunEnd endOf(int status) {
    RunEnd end;
    // Death by another signal, such as SIGSEGV, leaves both killed and exited unset here.
    if (WIFSIGNALED(status)) end.killed = WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.exitCode = WEXITSTATUS(status);
    }
    return end;
}

}  // namespace

GameProcess::GameProcess(std::vector<std::string> command, std::filesystem::path home, std::filesystem::path logFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view v(*e);
        // Inherited XDG_ entries would compete with the ones added below.
        if (v.starts_with("XDG_") || v.starts_with("STORMLINE_DATA_DIR=") || v.starts_with("DISPLAY=")) continue;
        env.emplace_back(v);
    }
    for (const char* dir : {"DATA", "STATE", "CACHE", "CONFIG"}) {
        std::string lower = dir;
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        env.push_back(std::string("XDG_") + dir + "_HOME=" + (home / lower).string());
    }
    // These point into the strings of command and env, so neither list may change before the
    // spawn. Both arrays must end in a null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        reap(true);
    }
}

RunEnd GameProcess::reap(bool block) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs and pid_ stays set, so callers test
    // pid_ to learn whether it ended.
    const pid_t got = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (got != pid_) return {};
    pid_ = -1;
    return endOf(status);
}

RunEnd GameProcess::killAfter(std::chrono::microseconds delay) {
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) {
        RunEnd end = reap(false);
        if (pid_ < 0) return end;
        // Sleeps at most 500 us at a time, cut off at the deadline: a 1200 us delay becomes about
        // 500, 500 and 200.
        std::this_thread::sleep_until(std::min(until, std::chrono::steady_clock::now() + std::chrono::microseconds(500)));
    }
    ::kill(pid_, SIGKILL);
    RunEnd end = reap(true);
    // Set even if the child exited by itself just before the signal; exited is then true as well.
    end.killed = true;
    return end;
}

RunEnd GameProcess::waitUpTo(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        RunEnd end = reap(false);
        if (pid_ < 0) return end;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid_, SIGKILL);
    RunEnd end = reap(true);
    end.timedOut = true;
    return end;
}

}  // namespace sl::bench
