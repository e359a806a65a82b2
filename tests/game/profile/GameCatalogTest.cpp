// The catalogues as data: what they read, what they refuse, and their agreement with the tables.
#include "ProfileFixture.h"

#include "game/profile/DataMng.h"
#include "game/profile/GameCatalog.h"

#include <fstream>
#include <unistd.h>

using namespace sl;
using sl::testing::ProfileTest;
namespace fs = std::filesystem;

namespace {

// Adds a scratch asset directory for hand-written catalogue files and a search through the logged
// problems.
class GameCatalogTest : public ProfileTest {
protected:
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("stormline-catalog-" + std::to_string(::getpid()));
    void SetUp() override {
        ProfileTest::SetUp();
        // Opening an output stream does not create directories, so `catalog` has to exist before
        // `write` is called.
        fs::create_directories(dir / "catalog");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a test goes on to load it.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    // All fragments must stand in the same logged line. Fragments spread over several messages do
    // not count, which ties a field name to the right file and entry.
    bool logged(const std::vector<std::string>& fragments) {
        for (const std::string& line : Log::recentProblems()) {
            bool all = true;
            for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

TEST_F(GameCatalogTest, TheShippedCataloguesAgreeWithTheTables) {
    GameCatalog catalog = GameCatalog::load(assets);
    DataMng tables;
    tables.Init_LoadData(assets);
    EXPECT_EQ(catalog.guns.size(), 6u);
    EXPECT_EQ(catalog.soldiers.size(), 5u);
    EXPECT_EQ(catalog.maps.size(), 3u);
    EXPECT_TRUE(catalog.checkAgainst(tables));
    EXPECT_EQ(Log::errorCount(), 0u);
    EXPECT_FLOAT_EQ(catalog.levels.easy.fireRate, 0.85f);
    EXPECT_EQ(catalog.levels.maxEnemiesInWave, 6);
    ASSERT_NE(catalog.findGun("Sniper"), nullptr);
    EXPECT_TRUE(catalog.findGun("Sniper")->shape.scope);
}

// The comparison runs in both directions: `Ghost` is in the catalogue but not in the tables, and
// `Sol_5` is in the tables but not in the catalogue. That makes two errors.
TEST_F(GameCatalogTest, AGunWithoutRowsOrARowWithoutAGunIsOneErrorNamingTheFileAndTheName) {
    GameCatalog catalog = GameCatalog::load(assets);
    DataMng tables;
    tables.Init_LoadData(assets);
    catalog.guns.push_back({});
    catalog.guns.back().name = "Ghost";
    catalog.soldiers.pop_back();  // "Sol_5" is left in the table only
    // Loading is not what this test measures, so the count starts again just before the check.
    Log::resetCounters();
    EXPECT_FALSE(catalog.checkAgainst(tables));
    EXPECT_EQ(Log::errorCount(), 2u);
    EXPECT_TRUE(logged({"catalog/guns.json", "'Ghost'"}));
    EXPECT_TRUE(logged({"catalog/soldiers.json", "'Sol_5'"}));
}

TEST_F(GameCatalogTest, MalformedEntriesAreReportedByFileEntryAndFieldAndReadSafely) {
    // `guns` is the number of entries that remain after loading.
    struct Case { const char* json; std::size_t guns; std::vector<std::string> message; };
    // A bad field costs the field and not the gun, so those cases keep one entry. An entry without
    // a name or with a repeated one is dropped, while its neighbour stays. A file that cannot be
    // parsed, or has no list, gives no guns; `1e400` belongs here because it exceeds the range of
    // a double.
    const Case cases[] = {
        {"{\"guns\": [{\"name\": \"A\", \"price\": -5}]}", 1, {"catalog/guns.json", "entry 1 ('A')", "'price'"}},
        {"{\"guns\": [{\"name\": \"A\", \"price\": \"cheap\"}]}", 1, {"entry 1 ('A')", "'price'", "\"cheap\""}},
        {"{\"guns\": [{\"name\": \"A\", \"bodyColor\": \"red\"}]}", 1, {"'bodyColor'", "#RRGGBB"}},
        {"{\"guns\": [{\"name\": \"A\", \"shape\": {\"barrelLength\": 1e400}}]}", 0, {"catalog/guns.json", "not valid JSON"}},
        {"{\"guns\": [{\"title\": \"nameless\"}, {\"name\": \"B\"}]}", 1, {"entry 1", "\"name\""}},
        {"{\"guns\": [{\"name\": \"A\"}, {\"name\": \"A\"}]}", 1, {"entry 2", "'A' is repeated"}},
        {"{\"weapons\": []}", 0, {"catalog/guns.json", "no list \"guns\""}},
        {"not json", 0, {"catalog/guns.json", "not valid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        write("catalog/guns.json", c.json);
        // A new asset set is made after the file is written, so no text from the previous case can
        // be carried over.
        TextAssets fresh({dir});
        Log::resetCounters();
        GameCatalog catalog = GameCatalog::load(fresh);
        EXPECT_EQ(catalog.guns.size(), c.guns);
        EXPECT_TRUE(logged(c.message));
        if (!catalog.guns.empty()) {
            // The price of -5 from the first case must not reach the shop as a negative number.
            EXPECT_GE(catalog.guns.front().price, 0);
        }
    }
}

TEST_F(GameCatalogTest, MissingFilesGiveEmptyListsAndTheSafeLevelBalance) {
    // This directory is not created by the fixture, so none of the catalogue files can be found.
    TextAssets nothing({dir / "nowhere"});
    GameCatalog catalog = GameCatalog::load(nothing);
    EXPECT_TRUE(catalog.guns.empty());
    EXPECT_TRUE(catalog.maps.empty());
    EXPECT_TRUE(logged({"catalog/maps.json", "missing"}));
    EXPECT_FLOAT_EQ(catalog.levels.easy.damage, catalog.levels.hard.damage) << "every difficulty plays as Hard";
}

TEST_F(GameCatalogTest, DataFilePathsStayInsideTheAssetsDirectories) {
    // The refused forms are a step to the parent, an absolute path, an empty segment, a `.`
    // segment and an empty path. Each gives one error and no data.
    for (const char* path : {"../secret.json", "/etc/passwd", "catalog//guns.json", "catalog/./guns.json", ""}) {
        Log::resetCounters();
        EXPECT_FALSE(assets.loadData(path).has_value()) << path;
        EXPECT_EQ(Log::errorCount(), 1u) << path;
    }
    // A plain relative path still loads, which shows that the refusals above depend on the form of
    // the path.
    EXPECT_TRUE(assets.loadData("catalog/guns.json").has_value());
}

}  // namespace
