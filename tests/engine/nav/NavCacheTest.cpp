/*
 * Checks where a navigation mesh comes from: a new build, the memory cache or a cache file on
 * disk. Most tests bake a NavFixture yard with its cache in a temporary directory, then bake an
 * identical yard in a second fixture and read lastBakeSource() to learn which path was taken. In
 * between they change the scene, damage the file's bytes or rewrite its tiles with bad indices.
 * TileBytes finds records inside a tile, so one field can be spoiled while the rest stays valid.
 * The order matters: a fixture must have baked before there is a file to read or alter.
 */
#include "NavFixture.h"

#include "engine/core/Log.h"
#include "engine/nav/detail/NavCache.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>

using namespace sl;
using sl::test::NavFixture;

namespace {

// A fresh directory under the system's temporary directory, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        // The random number keeps directories apart when tests run side by side or one test holds
        // two, so a cache file from one cannot be found through another.
        path = std::filesystem::temp_directory_path() / ("stormline-nav-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// NavFixture switches off baking on scene load, so with these settings the cache is touched only
// when a test calls bake().
NavigationSettings cachedIn(const std::filesystem::path& dir) {
    NavigationSettings s;
    s.cacheDirectory = dir;
    return s;
}

// Returns an empty path for an empty directory, which callers can use to see that nothing was
// written. With several entries the result would be whichever is listed last, so it suits only
// directories holding one file.
std::filesystem::path onlyFile(const std::filesystem::path& dir) {
    std::filesystem::path found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) found = e.path();
    return found;
}

// A straight path has two corners, its start and its end. The wall stands between these two
// points, so a real way round needs at least one more, hence three.
bool reachesRoundTheWall(Navigation& nav) {
    NavPath path;
    return nav.findPath({-5, 0, 0}, {5, 0, 0}, kAllAreas, path) && path.complete && path.corners.size() >= 3;
}

}  // namespace

TEST(NavCache, SecondLoadOfASceneComesFromMemory) {
    NavigationSettings settings;
    // The engine is put together by hand here because NavFixture forces this setting to false, and
    // the bake under test is the one that a scene load sets off.
    settings.bakeOnSceneLoad = true;
    Engine engine;
    engine.addSystem(std::make_unique<PhysicsWorld>());
    engine.addSystem(std::make_unique<Navigation>(settings));
    Navigation& nav = *engine.system<Navigation>();
    engine.registerScene("Yard", [](Engine& e) { NavFixture::build(e); });
    engine.registerScene("Empty", [](Engine&) {});
    engine.loadScene("Yard");
    engine.step(1.0f / 60);
    ASSERT_TRUE(nav.hasMesh()) << "baked at the end of the frame that opened the scene";
    EXPECT_EQ(nav.lastBakeSource(), Navigation::BakeSource::Built);
    // Opening a scene without geometry drops the current mesh. Without this step the last load
    // could pass merely because the first mesh was still in place.
    engine.loadScene("Empty");
    engine.step(1.0f / 60);
    EXPECT_FALSE(nav.hasMesh());
    engine.loadScene("Yard");
    engine.step(1.0f / 60);
    ASSERT_TRUE(nav.hasMesh());
    EXPECT_EQ(nav.lastBakeSource(), Navigation::BakeSource::MemoryCache);
    EXPECT_TRUE(reachesRoundTheWall(nav));
}

TEST(NavCache, DiskCacheIsReadBackAndRebuiltWhenTheGeometryChanges) {
    TempDir dir;
    {
        // The inner scope destroys the engine and its Navigation before the next block, so what
        // the next fixture finds can only have come through the directory.
        NavFixture f(cachedIn(dir.path));
        ASSERT_TRUE(f.navigation->bake(f.engine));
        EXPECT_EQ(f.navigation->lastBakeSource(), Navigation::BakeSource::Built);
    }
    ASSERT_FALSE(onlyFile(dir.path).empty()) << "one file for the scene";
    {
        NavFixture f(cachedIn(dir.path));
        ASSERT_TRUE(f.navigation->bake(f.engine));
        EXPECT_EQ(f.navigation->lastBakeSource(), Navigation::BakeSource::DiskCache);
        EXPECT_TRUE(reachesRoundTheWall(*f.navigation));
    }
    {
        NavFixture f(cachedIn(dir.path));
        // The crate is added before the bake, while the file for the plain yard is still in the
        // directory. Expecting Built shows that the old file is not taken for the changed scene.
        NavFixture::block(f.engine, "crate", {5, 0.5f, 5}, {1, 1, 1});
        ASSERT_TRUE(f.navigation->bake(f.engine));
        EXPECT_EQ(f.navigation->lastBakeSource(), Navigation::BakeSource::Built) << "other geometry, other key";
    }
}

TEST(NavCache, DamagedFilesAreRebuiltNeverHandedToDetour) {
    TempDir dir;
    {
        NavFixture f(cachedIn(dir.path));
        ASSERT_TRUE(f.navigation->bake(f.engine));
    }
    const std::filesystem::path file = onlyFile(dir.path);
    std::vector<char> good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The edits below reach byte 12, the middle of the file and 17 bytes back from its end, so the
    // file must be large enough for these to be separate places.
    ASSERT_GT(good.size(), 200u);
    // Each damage: a byte flipped in a tile, a truncated file, a file with bytes added, an empty file,
    // a header that claims more tiles.
    std::vector<std::vector<char>> damaged;
    damaged.push_back(good);
    // XOR with a nonzero value is certain to change the byte, whatever it held before.
    damaged.back()[good.size() / 2] ^= 0x5A;
    damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 17));
    damaged.push_back(good);
    damaged.back().insert(damaged.back().end(), 8, '\0');
    damaged.emplace_back();
    damaged.push_back(good);
    damaged.back()[12] += 1;  // tile count, inside the header (not covered by the checksum)
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        {
            // Truncating matters for the shorter variants, which would otherwise keep the tail of
            // the longer file before them. The scope closes the stream, so all bytes are on disk
            // before the bake reads them.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(damaged[i].data(), static_cast<std::streamsize>(damaged[i].size()));
        }
        Log::resetCounters();
        NavFixture f(cachedIn(dir.path));
        ASSERT_TRUE(f.navigation->bake(f.engine)) << "damage " << i;
        EXPECT_EQ(f.navigation->lastBakeSource(), Navigation::BakeSource::Built) << "damage " << i;
        EXPECT_EQ(Log::warningCount(), 1u) << "damage " << i << ": one warning naming the file";
        EXPECT_TRUE(reachesRoundTheWall(*f.navigation)) << "damage " << i;
        // The rebuilt mesh was written back whole.
        NavFixture g(cachedIn(dir.path));
        ASSERT_TRUE(g.navigation->bake(g.engine));
        EXPECT_EQ(g.navigation->lastBakeSource(), Navigation::BakeSource::DiskCache) << "damage " << i;
    }
}

namespace {

// Writes into tile data at a record of a section Detour lays out after the header.
struct TileBytes {
    // A reference, so edits land directly in the caller's tile, which must outlive this object.
    std::vector<unsigned char>& data;
    dtMeshHeader header() const {
        dtMeshHeader h;
        std::memcpy(&h, data.data(), sizeof h);
        return h;
    }
    // The vertices follow the header at three floats each, and the polygons come next. Each
    // section is rounded up to a multiple of 4 bytes: 10 vertices take 120 bytes, so the polygons
    // start 120 bytes after the padded header.
    std::size_t polys() const {
        const dtMeshHeader h = header();
        return dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount);
    }
    // Skips polygons, links, detail meshes and detail vertices, in that order. Links are counted
    // by maxLinkCount because the tile reserves room for all of them, used or not.
    std::size_t detailTris() const {
        const dtMeshHeader h = header();
        return polys() + dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
               dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) + dtAlign4(sizeof(float) * 3 * h.detailVertCount);
    }
    // A detail triangle is 4 bytes, three corner indices and a flag byte, which is why its count
    // is multiplied by 4.
    std::size_t bvNodes() const { return detailTris() + dtAlign4(4 * header().detailTriCount); }
    // Copies the record out, lets `change` alter it and copies it back, so the bytes need not be
    // aligned for T. `at` must leave room for a whole T before the end of the data.
    template <typename T, typename F>
    void edit(std::size_t at, F change) {
        T record;
        std::memcpy(&record, data.data() + at, sizeof record);
        change(record);
        std::memcpy(data.data() + at, &record, sizeof record);
    }
};

}  // namespace

// A cache file whose header, size and checksum are right (as a file made to look like ours would
// be) but whose tile data holds an index out of range is rebaked, never loaded into Detour.
TEST(NavCache, TileDataWithIndicesOutOfRangeIsRebakedNeverLoaded) {
    TempDir dir;
    {
        NavFixture f(cachedIn(dir.path));
        ASSERT_TRUE(f.navigation->bake(f.engine));
    }
    const std::filesystem::path file = onlyFile(dir.path);
    // The key is taken from the file itself, bytes 16 to 23, so that rewritten files carry the key
    // the next bake of the same yard asks for.
    std::uint64_t key = 0;
    {
        std::ifstream in(file, std::ios::binary);
        in.seekg(16);
        in.read(reinterpret_cast<char*>(&key), sizeof key);
    }
    struct Tamper {
        const char* name;
        std::function<void(TileBytes&)> change;
        // Text that must occur in a logged problem, tying each rejection to its own check.
        const char* reason;
    };
    // Each change spoils the first record of its section. 30000 is below DT_EXT_LINK (32768), so
    // it reads as an ordinary neighbour, not a border edge. A negative node index is an escape
    // offset stored negated, and INT_MIN has no positive counterpart in an int.
    const Tamper tampers[] = {
        {"vertex index", [](TileBytes& t) { t.edit<dtPoly>(t.polys(), [](dtPoly& p) { p.verts[1] = 60000; }); },
         "names a vertex"},
        {"neighbour index", [](TileBytes& t) { t.edit<dtPoly>(t.polys(), [](dtPoly& p) { p.neis[0] = 30000; }); },
         "names a neighbour"},
        {"corner count", [](TileBytes& t) { t.edit<dtPoly>(t.polys(), [](dtPoly& p) { p.vertCount = 200; }); },
         "number of corners"},
        {"border direction", [](TileBytes& t) { t.edit<dtPoly>(t.polys(), [](dtPoly& p) { p.neis[0] = DT_EXT_LINK | 0x40; }); },
         "border edge"},
        {"detail triangle", [](TileBytes& t) { t.data[t.detailTris()] = 250; }, "detail triangle"},
        {"tree escape out of range", [](TileBytes& t) { t.edit<dtBVNode>(t.bvNodes(), [](dtBVNode& n) { n.i = INT_MIN; }); },
         "bounding-volume node"},
        {"tree leaf past the polygons", [](TileBytes& t) { t.edit<dtBVNode>(t.bvNodes(), [](dtBVNode& n) { n.i = 1 << 20; }); },
         "bounding-volume node"},
        {"vertex not finite",
         [](TileBytes& t) {
             const float nan = std::nanf("");
             std::memcpy(t.data.data() + dtAlign4(sizeof(dtMeshHeader)), &nan, sizeof nan);
         },
         "vertex is not finite"},
    };
    std::vector<detail::NavTile> good;
    {
        detail::NavTileLayout anyPlace;  // wide enough for the fixture's tiles: only their data is wanted
        anyPlace.tilesX = anyPlace.tilesZ = 1 << 12;
        anyPlace.maxPolysPerTile = 1 << 16;
        std::string why;
        // The untouched file must pass the reader first, otherwise the later rejections would
        // prove nothing about the changes.
        ASSERT_TRUE(detail::readNavCache(file, key, anyPlace, good, why)) << why;
    }
    ASSERT_FALSE(good.empty());
    for (const Tamper& tamper : tampers) {
        // A new copy each time, so that changes do not pile up and hide one another.
        std::vector<detail::NavTile> tiles = good;
        TileBytes bytes{tiles.front().data};
        // Without tree nodes, bvNodes() would point at whatever follows the detail triangles and
        // the tree cases would alter the wrong bytes.
        ASSERT_GT(bytes.header().bvNodeCount, 0);
        tamper.change(bytes);
        // Going through the cache's own writer gives the altered tile a matching checksum, so the
        // load gets as far as checking the indices.
        ASSERT_TRUE(detail::writeNavCache(file, key, tiles));
        Log::resetCounters();
        NavFixture f(cachedIn(dir.path));
        ASSERT_TRUE(f.navigation->bake(f.engine)) << tamper.name;
        EXPECT_EQ(f.navigation->lastBakeSource(), Navigation::BakeSource::Built) << tamper.name;
        bool named = false;
        // Built alone would also result from a bad checksum or key, so the logged reason is what
        // shows that the intended check refused the tile.
        for (const auto& p : Log::recentProblems()) named |= p.find(tamper.reason) != std::string::npos;
        EXPECT_TRUE(named) << tamper.name << ": " << ::testing::PrintToString(Log::recentProblems());
        EXPECT_TRUE(reachesRoundTheWall(*f.navigation)) << tamper.name;
    }
}

TEST(NavCache, TheTemporaryFileNeverFollowsALinkLeftInTheCache) {
    TempDir dir;
    TempDir elsewhere;
    const auto victim = elsewhere.path / "precious.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // bake starts.
    std::ofstream(victim) << "keep me";
    // Every name the cache might write through: the old fixed temporary name, and the file itself.
    std::filesystem::create_symlink(victim, dir.path / "unnamed.navmesh.tmp");
    {
        NavFixture f(cachedIn(dir.path));
        ASSERT_TRUE(f.navigation->bake(f.engine));
    }
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "keep me");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
        ++files;
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "unnamed.navmesh" || name == "unnamed.navmesh.tmp") << "left behind: " << name;
    }
    // The link planted above and the finished cache file. A third entry would be a temporary file
    // left behind.
    EXPECT_EQ(files, 2);
    NavFixture g(cachedIn(dir.path));
    ASSERT_TRUE(g.navigation->bake(g.engine));
    EXPECT_EQ(g.navigation->lastBakeSource(), Navigation::BakeSource::DiskCache);
}
