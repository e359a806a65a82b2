/*
 * Runs the profile through whole game starts and checks what it reads from the preference store,
 * what it writes back and what the player is told when a write fails. A test seeds the store,
 * `startGame` loads the Start scene, and the profile is then reached through its `Instance`. The
 * recording store lists each write, so tests can also prove that nothing was written. Seeding has
 * to come before the start, because the profile reads its values then. A few tests build a bare
 * engine instead, to isolate one operation.
 */
#include "ProfileFixture.h"

#include "content/scenes/GameScenes.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameSetting.h"
#include "game/profile/SaveProblemNotice.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <optional>

using namespace sl;
using sl::testing::ProfileTest;

namespace {

// The game's store refuses every write while `reason` is set, as a full or read-only disk does.
class FailingStore : public sl::testing::RecordingStore {
public:
    // While this is empty, writes go through and are recorded as usual, so a test can let the
    // start succeed and make later saves fail.
    std::optional<std::string> reason;

protected:
    // A refused write is reported with its reason and does not reach the recording base class, so
    // neither the value nor the list of writes changes.
    void write(std::string_view key, const PreferenceValue& value) override {
        if (reason) return reportWriteFailure(key, *reason);
        RecordingStore::write(key, value);
    }
};

class GameSettingTest : public ProfileTest {
protected:
    // A store a test binds in place of `store`; like the game's, it outlives the engine, whose
    // objects still reach it while they are destroyed.
    FailingStore failing;
    Engine engine;

    void SetUp() override {
        ProfileTest::SetUp();
        // The services are bound before a scene is loaded, because the profile looks for its store
        // as soon as it is created.
        engine.setService<TextAssets>(&assets);
        engine.setService<PreferenceStore>(&store);
        registerGameScenes(engine);
    }
    // Loads the Start scene and runs two frames, after which the profile has read the store and
    // the tables are filled.
    GameSetting& startGame() {
        engine.loadScene("Start");
        engine.runFrames(2);
        GameSetting* profile = GameSetting::Instance.get();
        EXPECT_NE(profile, nullptr);
        return *profile;
    }
};

// Used where the set of written keys matters but their order does not. Duplicates remain visible,
// so a key written twice still fails the comparison.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(GameSettingTest, FirstStartWritesExactlyGunSoldierAndRunFirst) {
    GameSetting& p = startGame();
    EXPECT_EQ(sorted(store.writes), (std::vector<std::string>{"Gun", "RunFirst", "Solider"}));
    EXPECT_EQ(store.getString("Gun"), "Pistol0,UZI0");
    EXPECT_EQ(store.getString("Solider"), "Sol_1");
    EXPECT_EQ(store.getInt("RunFirst"), 1);
    for (const char* absent : {"SolActive", "Weapon1", "Weapon2", "Money"}) EXPECT_FALSE(store.hasKey(absent)) << absent;

    // The field keeps what was read at the start, before `RunFirst` was stored as 1. The next
    // start reads that 1.
    EXPECT_EQ(p.m_StartFirst, 0);
    EXPECT_EQ(p.m_Number_Money, 0);
    EXPECT_EQ(p.m_list_Weapon, (std::vector<std::string>{"Pistol", "UZI"}));
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("UZI"), 0);
    // The two weapon slots and the active soldier list have defaults in memory, although their
    // keys stay absent from the store.
    EXPECT_EQ(p.m_Name_Gun_1, "UZI");
    EXPECT_EQ(p.m_Name_Gun_2, "Pistol");
    EXPECT_EQ(p.m_list_Solider, (std::vector<std::string>{"Sol_1"}));
    EXPECT_EQ(p.m_Name_Solider, "Sol_1");
    EXPECT_EQ(p.m_Dic_StarLevel.size(), 3u) << "every selectable map has a star list";
    EXPECT_TRUE(p.m_Dic_StarLevel.at("Desert").empty());
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    ASSERT_TRUE(p.m_DataMng);
    EXPECT_FALSE(p.m_DataMng->m_Dic_WeaponUp.empty()) << "the tables load at the end";
}

TEST_F(GameSettingTest, SecondStartReadsEverythingAndWritesNothing) {
    store.setInt("Money", 750);
    store.setFloat("Sensitive", 0.2f);
    store.setString("Gun", "Pistol1,UZI0,Rifle3");
    store.setString("Weapon1", "Rifle");
    store.setString("Weapon2", "UZI");
    store.setInt("HealthBox", 2);
    store.setString("SolActive", "Sol_1,Sol_3");
    store.setString("Solider", "Sol_3");
    store.setInt("RunFirst", 1);
    store.setString("Star_Cotain_Level-Factory", "3,2, 1");
    store.setInt("Level-Factory", 4);
    // Seeding goes through the same recording store, so its writes are removed to leave just those
    // of the game.
    store.writes.clear();

    GameSetting& p = startGame();
    // The message is built only on failure, so `front()` is not called on an empty list.
    EXPECT_TRUE(store.writes.empty()) << store.writes.front();
    EXPECT_EQ(p.m_StartFirst, 1);
    EXPECT_EQ(p.m_Number_Money, 750);
    EXPECT_FLOAT_EQ(p.m_Float_Sensitive, 0.2f);
    EXPECT_EQ(p.m_Number_Levels, 4) << "progress of the selected map";
    EXPECT_EQ(p.m_list_Weapon, (std::vector<std::string>{"Pistol", "UZI", "Rifle"}));
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("Rifle"), 3);
    EXPECT_EQ(p.m_Name_Gun_1, "Rifle");
    EXPECT_EQ(p.m_Number_HealthBox, 2);
    EXPECT_EQ(p.m_list_Solider, (std::vector<std::string>{"Sol_1", "Sol_3"}));
    EXPECT_EQ(p.m_Name_Solider, "Sol_3");
    EXPECT_EQ(p.m_Dic_StarLevel.at("Level-Factory"), (std::vector<int>{3, 2, 1}));
}

// A list without any usable name counts as no list. The default fills the memory only, and the
// stored text stays untouched.
TEST_F(GameSettingTest, SoldierListOfCommasOnlyGivesTheFirstSoldier) {
    store.setString("SolActive", ",,,");
    GameSetting& p = startGame();
    EXPECT_EQ(p.m_list_Solider, (std::vector<std::string>{"Sol_1"}));
    EXPECT_EQ(store.getString("SolActive"), ",,,");
}

TEST_F(GameSettingTest, SaveOperationsWriteTheWholeListInItsEncoding) {
    GameSetting& p = startGame();
    // The level is entered first, because the saved piece joins the name with its level: `M` and 0
    // become `M0`.
    p.m_Dic_GunUpgrade["M"] = 0;
    p.Func_Save_Gun("M");
    EXPECT_EQ(store.getString("Gun"), "Pistol0,UZI0,M0");
    p.m_Dic_GunUpgrade["UZI"] = 4;
    // Without a name, the call adds no gun and rewrites the list with the current levels, so the
    // order of the guns is kept.
    p.Func_Save_Gun();
    EXPECT_EQ(store.getString("Gun"), "Pistol0,UZI4,M0");
    p.Func_Save_Solder("Sol_3");
    EXPECT_EQ(store.getString("SolActive"), "Sol_1,Sol_3");
    p.m_Dic_StarLevel["Desert"] = {1, 2};
    p.Func_Save_Star("Desert");
    EXPECT_EQ(store.getString("Star_Cotain_Desert"), "1,2");
    // Saving an empty star list leaves the key in place with an empty text and does not remove it.
    p.m_Dic_StarLevel["Desert"] = {};
    p.Func_Save_Star("Desert");
    EXPECT_TRUE(store.hasKey("Star_Cotain_Desert"));
    EXPECT_EQ(store.getString("Star_Cotain_Desert"), "");
    EXPECT_FALSE(store.hasKey("Money")) << "no save operation writes the balance";
}

TEST_F(GameSettingTest, ReenteringTheMenuKeepsTheFirstProfile) {
    GameSetting& first = startGame();
    first.m_Number_Money = 1234;
    first.m_list_Weapon.push_back("Rifle");
    // Loading Start again creates a second profile. The frames that follow leave time for it to
    // remove itself, before the remaining ones are counted.
    engine.loadScene("Start");
    engine.runFrames(3);
    EXPECT_EQ(GameSetting::Instance.get(), &first);
    EXPECT_EQ(first.m_Number_Money, 1234);
    // The two starting guns and the added `Rifle` make three, so the first profile was not read
    // again from the store.
    EXPECT_EQ(first.m_list_Weapon.size(), 3u);
    int profiles = 0;
    for (auto& o : engine.objects())
        if (o->getComponent<GameSetting>()) ++profiles;
    EXPECT_EQ(profiles, 1) << "the duplicate removed its whole object";
    EXPECT_TRUE(first.gameObject().keptAcrossScenes());
}

TEST_F(GameSettingTest, StoredValuesTheGameNeverWritesAreSkippedAndLeftAsTheyAre) {
    store.setString("Gun", "Pistol0,UZI12,Shotgun,Rifle2");
    store.setString("Star_Cotain_Level-Factory", "1,two,3");
    store.setString("Money", "lots");
    // The key exists but holds a number where a name is expected. The profile then falls back to
    // `Sol_1`, as it does for a missing key.
    store.setInt("Solider", 3);
    store.setInt("RunFirst", 1);
    store.writes.clear();
    GameSetting& p = startGame();
    // "UZI12" is gun "UZI1" at level 2: a gun the tables do not know, kept in its place.
    EXPECT_EQ(p.m_list_Weapon, (std::vector<std::string>{"Pistol", "UZI1", "Rifle"}));
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("UZI1"), 2);
    EXPECT_EQ(p.m_Dic_StarLevel.at("Level-Factory"), (std::vector<int>{1, 3}));
    EXPECT_EQ(p.m_Number_Money, 0);
    EXPECT_EQ(p.m_Name_Solider, "Sol_1");
    // Five oddities are seeded above: the unknown `UZI1`, `Shotgun` without a digit, the star
    // `two`, a text as money and a number as the soldier.
    EXPECT_GE(Log::warningCount(), 5u);
    EXPECT_TRUE(store.writes.empty()) << "reading never rewrites a stored value";
    EXPECT_EQ(store.getString("Gun"), "Pistol0,UZI12,Shotgun,Rifle2");
}

// Progress is written raise-only, and read as 0 when the map was never played.
TEST_F(GameSettingTest, ProgressIsRaiseOnly) {
    struct Case { bool stored; int before; int data; int after; };
    // A stored 5 stays for 3 and 5 and rises to 6. A missing key is not the same as a stored 0:
    // the first value is written whatever it is, so -4 is kept although it lies below the 0 that
    // reading gives.
    const Case cases[] = {
        {true, 5, 3, 5}, {true, 5, 5, 5}, {true, 5, 6, 6},
        {false, 0, 0, 0}, {false, 0, -4, -4}, {false, 0, 7, 7},
    };
    for (const auto& c : cases) {
        const std::string key = "Level-Factory";
        // Each case gets its own store and engine, so no progress carries over. The store is
        // declared first and is thus destroyed after the engine that uses it.
        sl::testing::RecordingStore fresh;
        Engine own;
        own.setService<PreferenceStore>(&fresh);
        GameSetting& p = own.createObject("Profile").addComponent<GameSetting>();
        EXPECT_EQ(p.Stored_Progress(key), 0);
        if (c.stored) fresh.setInt(key, c.before);
        p.Func_Save_Progress(key, c.data);
        // The key must exist even after saving 0, since reading alone cannot tell a saved 0 from a
        // map that was not played.
        EXPECT_TRUE(fresh.hasKey(key));
        EXPECT_EQ(fresh.getInt(key), c.after) << c.before << " then " << c.data;
        EXPECT_EQ(p.Stored_Progress(key), c.after);
    }
}

TEST_F(GameSettingTest, TheSensitivityIsSavedAsAFloat) {
    GameSetting& p = startGame();
    EXPECT_FLOAT_EQ(p.m_Float_Sensitive, 0.0f) << "missing reads as 0";
    // The return value tells whether the save succeeded. The store and the live field must then
    // agree.
    EXPECT_TRUE(p.Func_Set_Sensitive(0.25f));
    EXPECT_FLOAT_EQ(store.getFloat("Sensitive"), 0.25f);
    EXPECT_FLOAT_EQ(p.m_Float_Sensitive, 0.25f);
}

TEST_F(GameSettingTest, WithoutAStoreTheProfileSaysSoAndSavesNothing) {
    // This engine has no preference store bound. The error is expected as soon as the profile is
    // added, before any frame runs.
    Engine bare;
    GameSetting& p = bare.createObject("Profile").addComponent<GameSetting>();
    EXPECT_GE(Log::errorCount(), 1u);
    bare.runFrames(2);
    EXPECT_FALSE(p.loaded());
    EXPECT_FALSE(p.Func_Earn_Coins(100));
    EXPECT_EQ(p.m_Number_Money, 0) << "nothing is earned that cannot be kept";
}

TEST_F(GameSettingTest, AFailedSaveIsShownOnScreenOnceWithItsReason) {
    // The store is replaced before the start so that the profile picks this one up. With no reason
    // set yet, the writes of the first start succeed and the notice stays hidden.
    engine.setService<PreferenceStore>(&failing);
    GameSetting& p = startGame();
    SaveProblemNotice* notice = SaveProblemNotice::Instance.get();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isShowing());
    EXPECT_FALSE(notice->m_Banner->activeSelf());

    failing.reason = "the disk is full";
    EXPECT_FALSE(p.Func_Earn_Coins(500));
    EXPECT_TRUE(notice->isShowing());
    EXPECT_TRUE(notice->m_Banner->activeSelf());
    EXPECT_EQ(notice->m_Text->text, "Progress could not be saved: the disk is full");

    // One second beyond the display time makes sure that the banner has timed out before the next
    // failed save.
    engine.runSeconds(notice->m_ShowSeconds + 1);
    EXPECT_FALSE(notice->m_Banner->activeSelf()) << "it goes after a few seconds";
    // This save fails as well, but the notice has had its one showing and stays hidden.
    EXPECT_FALSE(p.Func_Earn_Coins(900));
    EXPECT_FALSE(notice->isShowing()) << "once per session";

    engine.loadScene("Start");
    engine.runFrames(2);
    EXPECT_EQ(SaveProblemNotice::Instance.get(), notice) << "one notice across scene changes";
}

TEST_F(GameSettingTest, ALongDamagedGunListIsReadWithAFewWarningsAndASummary) {
    // After the two real guns, 30,000 each of: guns the tables do not know, repeats of a gun, and
    // pieces without a level.
    std::string guns = "Pistol0,UZI2";
    // Pass 1 adds `Gun10`, which is `Gun1` at level 0, then `UZI3`, which repeats a gun already
    // listed at level 2, and `Shotgun1x`, which ends in a letter and so has no level.
    for (int i = 1; i <= 30000; ++i) guns += ",Gun" + std::to_string(i) + "0,UZI3,Shotgun" + std::to_string(i) + "x";
    store.setString(GameConfig::m_PrefKeys_Gun, guns);
    Log::resetCounters();
    GameSetting& p = startGame();
    // The 2 real guns and 30,000 unknown ones remain. Repeats and pieces without a level add
    // nothing.
    ASSERT_EQ(p.m_list_Weapon.size(), 30002u) << "unknown guns are kept";
    EXPECT_EQ(p.m_list_Weapon[2], "Gun1");
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("UZI"), 2) << "the first entry counts";
    // Three kinds of problem with five warnings and one summary each would come to 18, which fits
    // under this limit.
    EXPECT_LE(Log::warningCount(), 20u) << "a few warnings of each kind, then a summary";
    int summaries = 0;
    // Five pieces of a kind are reported one by one, and the summary counts the other 30,000 - 5 =
    // 29,995. Each of the two summaries must appear exactly once.
    for (const auto& w : Log::recentProblems())
        summaries += w.find("29995 more repeated") != std::string::npos ||
                     w.find("29995 more gun entries without an upgrade digit") != std::string::npos;
    EXPECT_EQ(summaries, 2) << ::testing::PrintToString(Log::recentProblems());
    EXPECT_EQ(store.getString(GameConfig::m_PrefKeys_Gun), guns) << "the stored value stays as it is";
}

TEST_F(GameSettingTest, AGunNameEndingInADigitKeepsItAndGunsTheTablesDoNotKnowSurviveEveryWrite) {
    // `M160` splits into `M16` and 0, and `AK479` into `AK47` and 9.
    store.setString("Gun", "Pistol2,M160,UZI0,AK479");
    GameSetting& p = startGame();
    EXPECT_EQ(p.m_list_Weapon, (std::vector<std::string>{"Pistol", "M16", "UZI", "AK47"}));
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("M16"), 0) << "the level is the last character only";
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("AK47"), 9);
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("Pistol"), 2);
    p.m_Dic_GunUpgrade["Rifle"] = 0;
    // The new gun goes to the end of the list, and the unknown ones before it are written back
    // with their levels.
    p.Func_Save_Gun("Rifle");
    EXPECT_EQ(store.getString("Gun"), "Pistol2,M160,UZI0,AK479,Rifle0") << "unknown guns keep their places";
    p.m_Dic_GunUpgrade["Pistol"] = 3;
    p.Func_Save_Gun();
    // A changed level alters a single digit of the stored text, and the other pieces stay as they
    // were.
    EXPECT_EQ(store.getString("Gun"), "Pistol3,M160,UZI0,AK479,Rifle0");
}
