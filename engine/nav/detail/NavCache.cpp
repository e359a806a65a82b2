#include "engine/nav/detail/NavCache.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>
#include <system_error>

namespace sl::detail {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kVersion = 1;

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

std::string cacheFileName(const std::string& sceneName) {
    std::string name = sceneName.empty() ? "unnamed" : sceneName;
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            c = '_';
    return name + ".navmesh";
}

bool tileDataIsSound(const unsigned char* data, std::size_t size, int x, int z, int maxPolys, std::string& why) {
    if (size < sizeof(dtMeshHeader)) {
        why = "a tile is shorter than its header";
        return false;
    }
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        why = "a tile has a wrong magic number or version";
        return false;
    }
    if (h.polyCount > maxPolys) {
        why = "a tile has more polygons than the layout allows";
        return false;
    }
    if (h.x != x || h.y != z || h.layer != 0) {
        why = "a tile's header names another place than its record";
        return false;
    }
    const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) {
            why = "a tile's header has an impossible count";
            return false;
        }
    // The sizes Detour's tile loading walks through, in its own order.
    const std::size_t expected =
        static_cast<std::size_t>(dtAlign4(sizeof(dtMeshHeader))) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
        dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
        dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) + dtAlign4(sizeof(float) * 3 * h.detailVertCount) +
        dtAlign4(sizeof(unsigned char) * 4 * h.detailTriCount) + dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
        dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    if (expected != size) {
        why = "a tile's size does not match its header's counts";
        return false;
    }
    return true;
}

bool writeNavCache(const std::filesystem::path& file, std::uint64_t key, const std::vector<NavTile>& tiles) {
    std::vector<unsigned char> payload;
    for (const NavTile& t : tiles) {
        TileHeader th{t.x, t.z, static_cast<std::uint32_t>(t.data.size())};
        const auto* p = reinterpret_cast<const unsigned char*>(&th);
        payload.insert(payload.end(), p, p + sizeof(th));
        payload.insert(payload.end(), t.data.begin(), t.data.end());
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
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof(h));
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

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
