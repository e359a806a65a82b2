#include "NavFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace sl;
using sl::test::NavFixture;

namespace {

// A fresh directory under the system's temporary directory, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("stormline-nav-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

NavigationSettings cachedIn(const std::filesystem::path& dir) {
    NavigationSettings s;
    s.cacheDirectory = dir;
    return s;
}

std::filesystem::path onlyFile(const std::filesystem::path& dir) {
    std::filesystem::path found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) found = e.path();
    return found;
}

bool reachesRoundTheWall(Navigation& nav) {
    NavPath path;
    return nav.findPath({-5, 0, 0}, {5, 0, 0}, kAllAreas, path) && path.complete && path.corners.size() >= 3;
}

}  // namespace

TEST(NavCache, SecondLoadOfASceneComesFromMemory) {
    NavigationSettings settings;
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
    ASSERT_GT(good.size(), 200u);
    // Each damage: a byte flipped in a tile, a truncated file, a file with bytes added, an empty file,
    // a header that claims more tiles.
    std::vector<std::vector<char>> damaged;
    damaged.push_back(good);
    damaged.back()[good.size() / 2] ^= 0x5A;
    damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 17));
    damaged.push_back(good);
    damaged.back().insert(damaged.back().end(), 8, '\0');
    damaged.emplace_back();
    damaged.push_back(good);
    damaged.back()[12] += 1;  // tile count, inside the header (not covered by the checksum)
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        {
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
