#pragma once
// What a run of the game said about its saves. The store logs, at debug level,
//   preference "KEY" saving KIND "VALUE"    before a write, and
//   preference "KEY" saved                  once it is on disk (key and value quoted and escaped),
// and a batch (several keys in one transaction) as "preference batch of N saving" before the N
// "saving" lines of its keys.
// Read over the runs of one profile, this gives for every key the value last acknowledged and, when
// the run was killed between the two lines, the value in flight: after a kill the store must hold
// one of the two.
#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace sl::bench {

struct ExpectedValue {
    std::optional<PreferenceValue> acknowledged;  // nothing: the key was never saved
    std::optional<PreferenceValue> inFlight;      // started after the last acknowledgement
    int batch = 0;                                // the in-flight value's batch (0: a single save)
};

class SaveLog {
public:
    // Reads one run's log; returns the number of acknowledged saves in it.
    int readRun(const std::filesystem::path& logFile);
    // Starts over from what the store holds (after a clean run).
    void resetTo(const std::map<std::string, PreferenceValue>& stored);

    const std::map<std::string, ExpectedValue>& expected() const { return expected_; }

private:
    std::map<std::string, ExpectedValue> expected_;
    int batches_ = 0;
    int batchKeysLeft_ = 0;  // "saving" lines still to come of the batch being announced
};

// Undoes the escaping of a quoted log field ("\"", "\\", "\n", "\t", "\r", "\xNN", "\u{...}").
std::string unescapeQuoted(std::string_view quoted);

}  // namespace sl::bench
