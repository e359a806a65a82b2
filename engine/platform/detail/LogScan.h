#pragma once
// Reads a store's write-ahead log the way SQLite replays it, to find damage that replaying hides:
// SQLite stops at the first frame whose checksum fails and silently drops every frame after it,
// committed or not.
#include <cstddef>
#include <string>
#include <string_view>

namespace sl::detail {

struct LogScan {
    std::size_t replayedFrames = 0;  // frames SQLite will apply (up to the last intact commit)
    std::size_t firstBadFrame = 0;   // 1-based; 0 when no frame of this log fails its checksum
    std::size_t lostCommits = 0;     // commits of this log after the damage: saved, then lost

    // Damage that loses saved changes. A bad frame with no commit after it is the unfinished
    // last write of a killed game, which was never reported as saved: not damage.
    bool losesSavedChanges() const { return lostCommits > 0; }
};

// `bytes` is the whole log file. An empty log, or one whose header is not a log header at all,
// scans as nothing replayed and nothing lost.
LogScan scanLog(std::string_view bytes);

}  // namespace sl::detail
