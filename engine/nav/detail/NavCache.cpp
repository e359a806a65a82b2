/*
 * Keeps a scene's baked tiles in one file and takes them back only when they still fit. Writing
 * packs the tiles into a payload in memory, hashes it with fnv1a, and renames a finished temporary
 * file over the target. Reading goes from the file size through header, key and checksum to the
 * tile records, each passed to tileDataIsSound before it is copied out. Both directions share
 * FileHeader, TileHeader and padded(), so a change to that layout needs a new kVersion.
 */
#include "engine/nav/detail/NavCache.h"

#include "engine/core/PrivateDirectory.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace sl::detail {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kVersion = 1;

// Written and read as raw bytes in the machine's own byte order. The fields fall on their natural
// alignment, so the 40 bytes hold no padding.
struct FileHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t tileCount;
    std::uint64_t key;
    std::uint64_t payloadSize;
    std::uint64_t checksum;
};

struct TileHeader {
    std::int32_t x, z;
    std::uint32_t size;
};

std::size_t padded(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

}  // namespace

// An empty name gives "unnamed.navmesh". Dots and slashes are replaced too, so "../Level 1"
// becomes "___Level_1.navmesh" and stays a plain file name.
std::string cacheFileName(const std::string& sceneName) {
    std::string name = sceneName.empty() ? "unnamed" : sceneName;
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            c = '_';
    return name + ".navmesh";
}

bool writeNavCache(const std::filesystem::path& file, std::uint64_t key, const std::vector<NavTile>& tiles) {
    std::vector<unsigned char> payload;
    for (const NavTile& t : tiles) {
        TileHeader th{t.x, t.z, static_cast<std::uint32_t>(t.data.size())};
        const auto* p = reinterpret_cast<const unsigned char*>(&th);
        payload.insert(payload.end(), p, p + sizeof(th));
        payload.insert(payload.end(), t.data.begin(), t.data.end());
        // Puts the next record on a multiple of 4. After a first tile of 101 bytes the payload
        // ends at 12 + 101 = 113, and three zeros bring it to 116; the reader takes the same step.
        payload.resize(padded(payload.size()), 0);
    }
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof(kMagic));
    h.version = kVersion;
    h.tileCount = static_cast<std::uint32_t>(tiles.size());
    h.key = key;
    h.payloadSize = payload.size();
    h.checksum = fnv1a(payload.data(), payload.size());

    std::error_code ec;
    createPrivateDirectories(file.parent_path(), ec);
    // A temporary of a fresh, unpredictable name made by us (never an existing file or a link
    // someone left under a fixed name), renamed over the cache file once complete.
    std::string temp = file.string() + ".XXXXXX";
    // mkostemp replaces the X's inside temp, which holds the real name from here on. If the
    // directory could not be made, this call fails and reports it.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    auto writeAll = [fd](const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        // write may take fewer bytes than asked, so the loop goes on from where it stopped, and a
        // call broken off by a signal is repeated.
        while (size > 0) {
            const ssize_t n = ::write(fd, p, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    const bool written = writeAll(&h, sizeof(h)) && writeAll(payload.data(), payload.size());
    // close stands first in the condition so that the descriptor is released even after a failed
    // write.
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) ::unlink(temp.c_str());
    return !ec;
}

// On false, `tiles` may still hold the records accepted before the bad one, so use it only after
// true.
bool readNavCache(const std::filesystem::path& file, std::uint64_t key, const NavTileLayout& layout,
                  std::vector<NavTile>& tiles, std::string& why) {
    tiles.clear();
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec) {
        why = "no cached mesh";
        return false;
    }
    if (fileSize < sizeof(FileHeader)) {
        why = "the file is shorter than its header";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    FileHeader h{};
    in.read(reinterpret_cast<char*>(&h), sizeof(h));
    if (!in || std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0 || h.version != kVersion) {
        why = "not a navigation mesh file of this version";
        return false;
    }
    if (h.key != key) {
        why = "it was baked from other geometry or settings";
        return false;
    }
    // The subtraction cannot wrap, since shorter files were turned away above. The match also
    // limits the allocation below to the file's real size.
    if (h.payloadSize != fileSize - sizeof(FileHeader)) {
        why = "its size does not match its header (truncated or padded)";
        return false;
    }
    std::vector<unsigned char> payload(static_cast<std::size_t>(h.payloadSize));
    in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    if (!in) {
        why = "it could not be read";
        return false;
    }
    if (fnv1a(payload.data(), payload.size()) != h.checksum) {
        why = "its checksum does not match (the file is damaged)";
        return false;
    }
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < h.tileCount; ++i) {
        TileHeader th{};
        if (at + sizeof(th) > payload.size()) {
            why = "a tile record runs past the end";
            return false;
        }
        std::memcpy(&th, payload.data() + at, sizeof(th));
        at += sizeof(th);
        // The check above keeps `at` within the payload, so comparing against the remaining bytes
        // cannot wrap.
        if (th.size > payload.size() - at || th.x < 0 || th.z < 0 || th.x >= layout.tilesX || th.z >= layout.tilesZ) {
            why = "a tile record is out of bounds";
            return false;
        }
        if (!tileDataIsSound(payload.data() + at, th.size, th.x, th.z, layout.maxPolysPerTile, why)) return false;
        NavTile tile;
        tile.x = th.x;
        tile.z = th.z;
        tile.data.assign(payload.begin() + static_cast<std::ptrdiff_t>(at),
                         payload.begin() + static_cast<std::ptrdiff_t>(at + th.size));
        tiles.push_back(std::move(tile));
        at = padded(at + th.size);
    }
    if (at != payload.size()) {
        why = "there are bytes after the last tile";
        return false;
    }
    return true;
}

}  // namespace sl::detail
