// bench_kill_harness: the game, playing and shopping by itself, killed with SIGKILL at random
// moments; after every kill the profile is checked as the next start would find it.
//
// Each lane is one profile, seeded with coins to spend (--seed-coins; a fresh one whenever three runs
// in a row saved nothing). A run starts the game on it with the workload (by default the autoplay
// bot playing level after level and buying between them: wins, purchases, upgrades, equipping,
// health boxes), waits a random time and kills it. Then:
//   - the store must open as sound (not restored from the good copy, not started afresh, not refused);
//   - every save the game acknowledged in its log (see SaveLog.h) must be there: the key holds the
//     value last acknowledged, or the one that was being written when the kill came; a batch of
//     saves (a purchase: coins and the item) that was being written is there whole or not at all;
//   - the game must start again on the profile and run a few frames to a clean exit.
// With --syncs, a second pass kills the game at every fdatasync, fsync, rename and unlink of one
// run of a shorter workload (two levels and the shop between them) in turn, by strace's fault
// injection, and checks the same.
//
// Prints kills, saves acknowledged in the killed runs, writes checked (the last acknowledged value
// of a key, after each kill), losses, unreadable stores and failed restarts, one
// "metric value unit" line each.
//
//   bench_kill_harness [--kills N] [--lanes L] [--max-delay-ms MS] [--seed-coins N] [--syncs] [--keep DIR]
//                      [--game PATH] [-- WORKLOAD ARGUMENTS...]
#include "GameProcess.h"
#include "SaveLog.h"

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace sl;
using namespace sl::bench;

namespace {

struct Options {
    int kills = 1000;
    int lanes = 4;
    int maxDelayMs = 4000;
    int seedCoins = 250000;
    bool syncs = false;
    std::string keep;
    std::string game = STORMLINE_GAME_PATH;
    std::vector<std::string> workload = {"--headless", "--autoplay", "--levels", "1000"};
    // The sync pass runs its workload to the end once to count the calls: two levels and the shop.
    std::vector<std::string> syncWorkload = {"--headless", "--autoplay", "--levels", "2"};
};

struct Totals {
    std::atomic<int> kills{0}, finishedFirst{0}, acknowledged{0}, writesChecked{0}, losses{0}, tornBatches{0}, unreadable{0}, failedRestarts{0};
};

std::mutex reportMutex;

void report(const std::string& what) {
    std::lock_guard lock(reportMutex);
    std::fprintf(stderr, "%s\n", what.c_str());
}

std::string describe(const std::optional<PreferenceValue>& v) {
    if (!v) return "(absent)";
    return std::string(preferenceKindName(v->kind)) + " " + v->text();
}

// Opens the profile as the next start would; counts what is wrong. Returns the store's contents.
std::map<std::string, PreferenceValue> checkStore(const fs::path& home, const SaveLog& log, Totals& totals, const std::string& where) {
    std::map<std::string, PreferenceValue> stored;
    auto opened = SqlitePreferenceStore::open(home / "data" / "stormline");
    using Status = SqlitePreferenceStore::OpenStatus;
    if (!opened.ok() || opened.status == Status::RestoredFromGoodCopy || opened.status == Status::FreshAfterDamage) {
        ++totals.unreadable;
        report(where + ": the store did not open as sound: " + std::string(openStatusName(opened.status)) + " " + opened.message);
        if (!opened.ok()) return stored;
    }
    for (const PreferenceEntry& e : opened.store->entries()) stored[e.key] = e.value;
    // A batch in flight is all there or not at all.
    std::map<int, std::pair<int, int>> batches;  // batch: keys at the new value, keys at the old
    for (const auto& [key, expected] : log.expected()) {
        if (!expected.inFlight || expected.batch == 0) continue;
        auto it = stored.find(key);
        const bool isNew = it != stored.end() && it->second == *expected.inFlight;
        const bool isOld = expected.acknowledged ? (it != stored.end() && it->second == *expected.acknowledged) : it == stored.end();
        if (isNew && !isOld) ++batches[expected.batch].first;
        if (isOld && !isNew) ++batches[expected.batch].second;
    }
    for (const auto& [batch, counts] : batches)
        if (counts.first > 0 && counts.second > 0) {
            ++totals.tornBatches;
            report(where + ": a batch of saves is there only in part (" + std::to_string(counts.first) + " keys new, " +
                   std::to_string(counts.second) + " old)");
        }
    for (const auto& [key, expected] : log.expected()) {
        if (!expected.acknowledged && !expected.inFlight) continue;
        ++totals.writesChecked;
        auto it = stored.find(key);
        std::optional<PreferenceValue> have;
        if (it != stored.end()) have = it->second;
        const bool ok = (have && expected.acknowledged && *have == *expected.acknowledged) ||
                        (have && expected.inFlight && *have == *expected.inFlight) || (!have && !expected.acknowledged);
        if (!ok) {
            ++totals.losses;
            report(where + ": '" + key + "' holds " + describe(have) + ", acknowledged " + describe(expected.acknowledged) +
                   (expected.inFlight ? ", in flight " + describe(expected.inFlight) : ""));
        }
    }
    return stored;
}

// The game starts again on the profile and runs to a clean exit.
bool restarts(const Options& opt, const fs::path& home, const fs::path& logFile) {
    GameProcess game({opt.game, "--headless", "--frames", "30", "--log-level", "debug"}, home, logFile);
    RunEnd end = game.waitUpTo(std::chrono::seconds(30));
    return end.exited && end.exitCode == 0;
}

void afterKill(const Options& opt, const fs::path& home, SaveLog& log, Totals& totals, const std::string& where) {
    auto stored = checkStore(home, log, totals, where);
    const fs::path restartLog = home / "restart.log";
    if (!restarts(opt, home, restartLog)) {
        ++totals.failedRestarts;
        report(where + ": the game did not start again on the profile (log: " + restartLog.string() + ")");
    }
    // The clean restart may have saved too; what the store holds now is the truth to build on.
    auto opened = SqlitePreferenceStore::open(home / "data" / "stormline");
    stored.clear();
    if (opened.ok())
        for (const PreferenceEntry& e : opened.store->entries()) stored[e.key] = e.value;
    log.resetTo(stored);
}

std::vector<std::string> workloadCommand(const Options& opt, std::vector<std::string> wrapper = {}, bool syncPass = false) {
    std::vector<std::string> cmd = std::move(wrapper);
    cmd.push_back(opt.game);
    const auto& workload = syncPass ? opt.syncWorkload : opt.workload;
    cmd.insert(cmd.end(), workload.begin(), workload.end());
    cmd.insert(cmd.end(), {"--log-level", "debug"});
    return cmd;
}

// A fresh profile with coins to spend (a play script writes them, as a store would hold them), so
// that the workload buys and upgrades from its first visit to the menu.
void seedProfile(const Options& opt, const fs::path& home, SaveLog& log) {
    std::error_code ec;
    fs::remove_all(home / "data", ec);
    const fs::path script = home / "seed.play";
    std::ofstream(script) << "pref Money int " << opt.seedCoins << "\nquit\n";
    GameProcess game({opt.game, "--headless", "--script", script.string(), "--log-level", "warn"}, home, home / "seed.log");
    game.waitUpTo(std::chrono::seconds(30));
    auto opened = SqlitePreferenceStore::open(home / "data" / "stormline");
    std::map<std::string, PreferenceValue> stored;
    if (opened.ok())
        for (const PreferenceEntry& e : opened.store->entries()) stored[e.key] = e.value;
    log.resetTo(stored);
}

void randomKills(const Options& opt, const fs::path& root, Totals& totals) {
    std::vector<std::thread> lanes;
    std::atomic<int> next{0};
    for (int lane = 0; lane < opt.lanes; ++lane)
        lanes.emplace_back([&, lane] {
            const fs::path home = root / ("lane-" + std::to_string(lane));
            fs::create_directories(home);
            std::mt19937 random(1234u + static_cast<unsigned>(lane));
            std::uniform_int_distribution<int> delayUs(0, opt.maxDelayMs * 1000);
            SaveLog log;
            seedProfile(opt, home, log);
            int idleRuns = 0;
            for (int k = next++; k < opt.kills; k = next++) {
                const fs::path runLog = home / "run.log";
                RunEnd end;
                {
                    GameProcess game(workloadCommand(opt), home, runLog);
                    end = game.killAfter(std::chrono::microseconds(delayUs(random)));
                }
                const int acknowledged = log.readRun(runLog);
                totals.acknowledged += acknowledged;
                // A profile with everything bought saves little: start a fresh one now and then.
                idleRuns = acknowledged == 0 ? idleRuns + 1 : 0;
                if (end.killed) ++totals.kills;
                else ++totals.finishedFirst;
                if (end.exited && end.exitCode != 0)
                    report("kill " + std::to_string(k) + ": the workload exited " + std::to_string(end.exitCode) + " before the kill (log: " + runLog.string() + ")");
                afterKill(opt, home, log, totals, "kill " + std::to_string(k));
                if (idleRuns >= 3) {
                    seedProfile(opt, home, log);
                    idleRuns = 0;
                }
            }
        });
    for (auto& t : lanes) t.join();
}

// How many times one run of the workload (to its end) makes each of the calls.
std::map<std::string, int> countCalls(const Options& opt, const fs::path& home, const std::vector<std::string>& calls) {
    const fs::path counts = home / "calls.txt";
    std::string list;
    for (const auto& c : calls) list += (list.empty() ? "" : ",") + c;
    GameProcess game(workloadCommand(opt, {"/usr/bin/strace", "-f", "-qq", "--seccomp-bpf", "-c", "-o", counts.string(), "-e", "trace=" + list},
                                     true),
                     home, home / "count.log");
    game.waitUpTo(std::chrono::seconds(300));
    std::map<std::string, int> n;
    std::ifstream in(counts);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        if (w.size() >= 5 && std::find(calls.begin(), calls.end(), w.back()) != calls.end()) n[w.back()] = std::stoi(w[3]);
    }
    return n;
}

void syncKills(const Options& opt, const fs::path& root, Totals& totals) {
    const std::vector<std::string> calls = {"fdatasync", "fsync", "rename", "unlink"};
    const fs::path seed = root / "sync-seed";
    fs::create_directories(seed);
    SaveLog seeded;
    seedProfile(opt, seed, seeded);
    // The profile every injected run starts from: the seeded one, before the counting run plays on it.
    fs::copy(seed / "data", seed / "start", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const auto counts = countCalls(opt, seed, calls);
    for (const auto& call : calls) {
        const int n = counts.count(call) ? counts.at(call) : 0;
        std::fprintf(stderr, "sync pass: %s is called %d times in one run\n", call.c_str(), n);
        for (int when = 1; when <= n; ++when) {
            const fs::path home = root / ("sync-" + call + "-" + std::to_string(when));
            fs::create_directories(home);
            // Start from the profile one clean run left, as a player's would be.
            fs::copy(seed / "start", home / "data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            SaveLog log;
            {
                auto opened = SqlitePreferenceStore::open(home / "data" / "stormline");
                std::map<std::string, PreferenceValue> stored;
                if (opened.ok())
                    for (const PreferenceEntry& e : opened.store->entries()) stored[e.key] = e.value;
                log.resetTo(stored);
            }
            const fs::path runLog = home / "run.log";
            RunEnd end;
            {
                GameProcess game(workloadCommand(opt, {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call,
                                                       "-e", "inject=" + call + ":signal=SIGKILL:when=" + std::to_string(when)},
                                                 true),
                                 home, runLog);
                end = game.waitUpTo(std::chrono::seconds(300));
            }
            totals.acknowledged += log.readRun(runLog);
            if (end.killed) ++totals.kills;
            else ++totals.finishedFirst;
            afterKill(opt, home, log, totals, call + " #" + std::to_string(when));
            if (opt.keep.empty()) fs::remove_all(home);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--kills") opt.kills = std::stoi(value());
        else if (a == "--lanes") opt.lanes = std::max(1, std::stoi(value()));
        else if (a == "--max-delay-ms") opt.maxDelayMs = std::max(1, std::stoi(value()));
        else if (a == "--syncs") opt.syncs = true;
        else if (a == "--seed-coins") opt.seedCoins = std::max(0, std::stoi(value()));
        else if (a == "--keep") opt.keep = value();
        else if (a == "--game") opt.game = value();
        else if (a == "--") {
            opt.workload.assign(argv + i + 1, argv + argc);
            break;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    Log::setLevel(Log::Level::Off);  // the store's own messages would interleave with the report
    fs::path root = opt.keep.empty() ? fs::temp_directory_path() / ("stormline-kill-" + std::to_string(::getpid())) : fs::path(opt.keep);
    fs::create_directories(root);
    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    randomKills(opt, root, totals);
    if (opt.syncs) syncKills(opt, root, totals);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (opt.keep.empty()) fs::remove_all(root);

    std::printf("kill_harness_kills %d kills\n", totals.kills.load());
    std::printf("kill_harness_runs_ended_before_the_kill %d runs\n", totals.finishedFirst.load());
    std::printf("kill_harness_acknowledged_saves %d writes\n", totals.acknowledged.load());
    std::printf("kill_harness_writes_checked %d keys\n", totals.writesChecked.load());
    std::printf("kill_harness_losses %d writes\n", totals.losses.load());
    std::printf("kill_harness_torn_batches %d batches\n", totals.tornBatches.load());
    std::printf("kill_harness_unreadable_stores %d stores\n", totals.unreadable.load());
    std::printf("kill_harness_failed_restarts %d starts\n", totals.failedRestarts.load());
    std::printf("kill_harness_seconds %.0f s\n", seconds);
    return totals.losses + totals.tornBatches + totals.unreadable + totals.failedRestarts == 0 ? 0 : 1;
}
