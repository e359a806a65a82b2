#include "engine/platform/detail/LogScan.h"

#include <cstdint>

namespace sl::detail {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

// The log's running checksum: pairs of 32-bit words, in the byte order the log's magic names.
struct Checksum {
    std::uint32_t s1 = 0, s2 = 0;
    void add(std::string_view bytes, std::size_t at, std::size_t count, bool bigEndianWords) {
        for (std::size_t i = at; i + 8 <= at + count; i += 8) {
            std::uint32_t x0 = bigEndianWords ? bigEndian(bytes, i) : littleEndian(bytes, i);
            std::uint32_t x1 = bigEndianWords ? bigEndian(bytes, i + 4) : littleEndian(bytes, i + 4);
            s1 += x0 + s2;
            s2 += x1 + s1;
        }
    }
    bool matches(std::string_view bytes, std::size_t at) const {
        return bigEndian(bytes, at) == s1 && bigEndian(bytes, at + 4) == s2;
    }
};

bool validPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

}  // namespace

LogScan scanLog(std::string_view bytes) {
    LogScan scan;
    if (bytes.size() < kHeaderSize) return scan;
    const std::uint32_t magic = bigEndian(bytes, 0);
    const std::uint32_t pageSize = bigEndian(bytes, 8);
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u || !validPageSize(pageSize)) return scan;
    const bool bigEndianWords = (magic & 1) != 0;
    const std::uint32_t salt1 = bigEndian(bytes, 16), salt2 = bigEndian(bytes, 20);

    Checksum running;
    running.add(bytes, 0, 24, bigEndianWords);
    // A damaged header makes SQLite ignore the whole log: every frame counts as after the damage.
    bool intact = running.matches(bytes, 24);
    if (!intact) scan.firstBadFrame = 1;

    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    std::size_t frame = 0;
    for (std::size_t at = kHeaderSize; at + frameSize <= bytes.size(); at += frameSize) {
        ++frame;
        // Frames with other salts are left from before the log was last restarted: the end.
        if (bigEndian(bytes, at + 8) != salt1 || bigEndian(bytes, at + 12) != salt2) break;
        const bool commit = bigEndian(bytes, at + 4) != 0;
        if (intact) {
            running.add(bytes, at, 8, bigEndianWords);
            running.add(bytes, at + kFrameHeaderSize, pageSize, bigEndianWords);
            if (running.matches(bytes, at + 16) && bigEndian(bytes, at) != 0) {
                if (commit) scan.replayedFrames = frame;
                continue;
            }
            intact = false;
            scan.firstBadFrame = frame;
            continue;  // the bad frame itself may be a write cut short by the kill: not counted
        }
        if (commit) ++scan.lostCommits;
    }
    return scan;
}

}  // namespace sl::detail
