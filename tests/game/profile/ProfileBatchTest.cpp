// Every earn or spend that changes several keys saves them in one transaction: a failure part-way
// through leaves every key, and the profile in memory, as they were.
#include "content/scenes/ProfileObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/profile/GameSetting.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace sl;
namespace fs = std::filesystem;

namespace {

// Every stored key with its value, as text.
std::vector<std::string> contents(const PreferenceStore& store) {
    std::vector<std::string> out;
    // The lists are compared element by element, so the order in which entries() returns the keys
    // counts as well as their values.
    for (const auto& e : store.entries()) out.push_back(e.key + "=" + e.value.text());
    return out;
}

// One row of the table both tests run over. If refusedKey were the first key written, nothing
// would have been saved before the failure and there would be nothing to undo.
struct Operation {
    const char* what;
    const char* refusedKey;  // a key the operation writes after another one
    std::function<bool(GameSetting&)> run;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Operation& op, std::ostream* os) { *os << op.what; }

// Each price fits in the 5000 that the tests store as money. The win appears twice so that it
// fails at two different keys. Each text must be unique, because it also becomes the test name.
const Operation kOperations[] = {
    {"buying a gun", "Gun", [](GameSetting& p) { return p.Func_Buy_Gun("Shotgun", 800); }},
    {"upgrading a gun", "Money", [](GameSetting& p) { return p.Func_Upgrade_Gun("UZI", 300); }},
    {"buying a soldier", "Money", [](GameSetting& p) { return p.Func_Buy_Solider("Sol_2", 500); }},
    {"a win", "Money", [](GameSetting& p) { return p.Func_Win_Level(60); }},
    {"a win, refused at the progress", "Desert", [](GameSetting& p) { return p.Func_Win_Level(60); }},
};

class ProfileBatchTest : public ::testing::TestWithParam<Operation> {
protected:
    // The process id keeps parallel test processes apart, and the counter separates the tests
    // within one process.
    fs::path dir = fs::temp_directory_path() /
                   ("stormline-profile-batch-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    TextAssets assets{{fs::path(STORMLINE_SOURCE_DIR) / "assets"}};

    void SetUp() override {
        fs::create_directories(dir);
        Log::resetCounters();
    }
    // The stores are locals of the test body, so they are already destroyed when the directory is
    // removed.
    void TearDown() override { fs::remove_all(dir); }

    // The profile as the game makes it, on the store in `dir`, on the desert map's first level.
    GameSetting& start(Engine& engine, SqlitePreferenceStore& store) {
        engine.setService<TextAssets>(&assets);
        engine.setService<PreferenceStore>(&store);
        GameSetting& p = createProfileObject(engine);
        p.m_Name_Level_Select = "Desert";
        engine.runFrames(2);
        // Set after the frames have run, so the operation starts from level 1 on Easy whatever
        // those frames did to these fields.
        p.m_Number_Levels = 1;
        p.m_Type_LevelGame = GameLevel::Easy;
        return p;
    }
    // Uses a second connection to the store's file. Triggers belong to the database, so they also
    // act on writes the store makes through its own connection.
    void refuseWritesOf(const fs::path& file, const std::string& key) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // ABORT undoes only the refused statement and leaves the transaction's earlier writes in
        // place, so the store still has to roll those back. Two triggers cover the key whether it
        // is inserted or updated.
        const std::string sql = "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs WHEN NEW.key = '" + key +
                                "' BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs WHEN NEW.key = '" + key +
                                "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

private:
    static inline std::atomic<int> counter_{0};
};

TEST_P(ProfileBatchTest, AFailurePartWayChangesNeitherTheStoreNorTheProfile) {
    const Operation& op = GetParam();
    auto opened = SqlitePreferenceStore::open(dir);
    ASSERT_TRUE(opened.ok());
    SqlitePreferenceStore& store = *opened.store;
    store.setInt("Money", 5000);
    // A first engine starts the profile and goes away again, so keys written at start-up are
    // already in the snapshot and don't count as changes made by the operation.
    const std::vector<std::string> before = [&] {
        Engine engine;
        start(engine, store);
        return contents(store);
    }();

    Engine engine;
    GameSetting& p = start(engine, store);
    const int money = p.m_Number_Money;
    const auto guns = p.m_list_Weapon;
    const auto levels = p.m_Dic_GunUpgrade;
    const auto soldiers = p.m_list_Solider;
    const auto stars = p.m_Dic_StarLevel;
    // Installed only after start(), so that the refusal hits the operation and not a write made
    // during start-up.
    refuseWritesOf(store.file(), op.refusedKey);
    EXPECT_FALSE(op.run(p)) << op.what;
    EXPECT_EQ(contents(store), before) << op.what << ": a key changed";
    EXPECT_EQ(p.m_Number_Money, money);
    EXPECT_EQ(p.m_list_Weapon, guns);
    EXPECT_EQ(p.m_Dic_GunUpgrade, levels);
    EXPECT_EQ(p.m_list_Solider, soldiers);
    EXPECT_EQ(p.m_Dic_StarLevel, stars);
    EXPECT_EQ(p.m_Number_Levels, 1);
}

TEST_P(ProfileBatchTest, TheOperationSavesAllItsKeysWhenTheStoreWorks) {
    const Operation& op = GetParam();
    {
        // The inner scope destroys the engine and then the store, so the values checked below come
        // from the reopened file and not from memory.
        auto opened = SqlitePreferenceStore::open(dir);
        ASSERT_TRUE(opened.ok());
        opened.store->setInt("Money", 5000);
        Engine engine;
        GameSetting& p = start(engine, *opened.store);
        ASSERT_TRUE(op.run(p)) << op.what;
    }
    auto reopened = SqlitePreferenceStore::open(dir);
    ASSERT_TRUE(reopened.ok());
    Engine engine;
    GameSetting& p = start(engine, *reopened.store);
    const std::string what = op.what;
    // Expected money is 5000 less the price, such as 5000 - 800 = 4200 for the gun, or 5000 + 60 =
    // 5060 for a win. Both win rows reach the last branch, as would a new row without a branch of
    // its own.
    if (what == "buying a gun") {
        EXPECT_EQ(p.m_Number_Money, 4200);
        EXPECT_EQ(reopened.store->getString("Gun"), "Pistol0,UZI0,Shotgun0");
    } else if (what == "upgrading a gun") {
        EXPECT_EQ(p.m_Number_Money, 4700);
        EXPECT_EQ(reopened.store->getString("Gun"), "Pistol0,UZI1");
    } else if (what == "buying a soldier") {
        EXPECT_EQ(p.m_Number_Money, 4500);
        EXPECT_EQ(reopened.store->getString("SolActive"), "Sol_1,Sol_2");
    } else {
        EXPECT_EQ(p.m_Number_Money, 5060);
        EXPECT_EQ(reopened.store->getString("Star_Cotain_Desert"), "1");
        EXPECT_EQ(reopened.store->getInt("Desert"), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, ProfileBatchTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             std::string name;
                             // Test names may not contain spaces or punctuation, so "buying a gun"
                             // becomes "buyingagun". The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
