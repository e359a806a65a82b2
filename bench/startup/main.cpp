// bench_startup: launches the game in a 1280 x 720 window (Mesa's software rasteriser on two threads,
// pinned to two cores) and times each launch up to the renderer's "first frame drawn" log line:
// the plain launch (the start scene's first frame) and `--scene Level-Factory` (the level's first
// frame). Every launch gets a new profile; the cache directory is shared, and the first launch of
// each kind, which fills it, is reported apart ("cold").
//
//   bench_startup [--runs N] [--exe PATH] [--graphics low|medium|high] [--cores A B]
//
// Prints startup_first_frame_ms and startup_scene_first_frame_ms (medians of the warm launches),
// with their spread, and the same for the game's CPU time up to that frame.
#include "tests/engine/render/VirtualDisplay.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <poll.h>
#include "bench/support/BenchStats.h"

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

using sl::benchtools::percentile;
using sl::benchtools::pinToTwoCores;

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    bool ok = false;
    double millis = 0;     // launch to the first drawn frame, wall clock
    double cpuMillis = 0;  // the game's CPU time (all threads) up to then
};

// utime + stime of a running process, in milliseconds.
double processCpuMillis(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Launch launch(const std::vector<std::string>& args) {
    Launch result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        close(fds[0]);
        return result;
    }
    std::string seen;
    char buffer[4096];
    while (true) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break;  // 20 s without a word: give up
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("first frame drawn") != std::string::npos) {
            result.millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            result.cpuMillis = processCpuMillis(pid);
            result.ok = true;
            break;
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    if (!result.ok) std::fprintf(stderr, "the game drew no frame; it said:\n%s\n", seen.c_str());
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::string exe = STORMLINE_EXE, graphics = "medium";
    std::vector<int> cores{0, 1};
    CLI::App cli{"Start-up benchmark: launch to the first drawn frame, windowed"};
    cli.add_option("--runs", runs, "warm launches of each kind (after one cold launch)")->check(CLI::Range(1, 100));
    cli.add_option("--exe", exe, "the game's executable");
    cli.add_option("--graphics", graphics, "graphics preset: low, medium or high");
    cli.add_option("--cores", cores, "the two cores to pin to (default 0 1)")->expected(2);
    CLI11_PARSE(cli, argc, argv);

    setenv("LP_NUM_THREADS", "2", 1);
    if (!pinToTwoCores(cores[0], cores[1]))
        std::fprintf(stderr, "warning: cannot pin to cores %d and %d\n", cores[0], cores[1]);
    if (!sl::test::VirtualDisplay::get().ready()) {
        std::fprintf(stderr, "%s\n", sl::test::VirtualDisplay::get().problem().c_str());
        return 1;
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("stormline-bench-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "cache");
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);

    struct Kind {
        const char* metric;
        std::vector<std::string> extra;
    };
    const Kind kinds[] = {{"startup_first_frame", {}}, {"startup_scene_first_frame", {"--scene", "Level-Factory"}}};
    int code = 0;
    for (const Kind& kind : kinds) {
        std::vector<double> wall, cpu;
        double cold = 0;
        for (int i = 0; i <= runs; ++i) {
            const std::filesystem::path data = root / ("data-" + std::to_string(i));
            std::vector<std::string> args{exe, "--data-dir", data.string(), "--graphics", graphics, "--log-level", "info"};
            args.insert(args.end(), kind.extra.begin(), kind.extra.end());
            const Launch l = launch(args);
            std::filesystem::remove_all(data);
            if (!l.ok) {
                code = 1;
                continue;
            }
            if (i == 0) cold = l.millis;
            else wall.push_back(l.millis), cpu.push_back(l.cpuMillis);
        }
        std::printf("%s: %zu warm launches, min %.0f ms, max %.0f ms; cold (cache filled) %.0f ms\n", kind.metric,
                    wall.size(), percentile(wall, 0), percentile(wall, 1), cold);
        std::printf("%s_ms %.1f ms\n", kind.metric, percentile(wall, 0.5));
        std::printf("%s_spread_ms %.1f ms\n", kind.metric, percentile(wall, 1) - percentile(wall, 0));
        std::printf("%s_cold_ms %.1f ms\n", kind.metric, cold);
        std::printf("%s_cpu_ms %.1f ms\n", kind.metric, percentile(cpu, 0.5));
    }
    std::filesystem::remove_all(root);
    return code;
}
