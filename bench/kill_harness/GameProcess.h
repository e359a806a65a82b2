#pragma once
// One run of the game in a profile of its own (XDG data, state, cache and config under `home`),
// its standard error (the log) written to a file.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace sl::bench {

struct RunEnd {
    bool killed = false;       // ended by SIGKILL (ours or an injected one)
    bool exited = false;
    int exitCode = -1;
    bool timedOut = false;     // still running at the limit (killed then)
};

class GameProcess {
public:
    // `command`: the program and its arguments (the game, or a wrapper that runs it).
    GameProcess(std::vector<std::string> command, std::filesystem::path home, std::filesystem::path logFile);
    ~GameProcess();
    bool started() const { return pid_ > 0; }

    // Kills the game after `delay` unless it has ended first.
    RunEnd killAfter(std::chrono::microseconds delay);
    // Lets the game run to its end (killed at `limit`).
    RunEnd waitUpTo(std::chrono::milliseconds limit);

private:
    RunEnd reap(bool block);
    int pid_ = -1;
};

}  // namespace sl::bench
