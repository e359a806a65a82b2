/*
 * Small text tables are loaded into `DataMng`, and the tests check the lookups, the messages and
 * the fallback values that result. Texts pass through `loadFrom` into an asset set of their own,
 * then through `Init_LoadData` into the gun, soldier and health containers, which the tests read
 * directly or by the `Get_` and `Find_` methods. Two tests use the shipped assets instead. The
 * containers outlive a single load, so a test that loads again empties them first. Error counts
 * come from the shared log and are reset before a load is measured.
 */
#include "ProfileFixture.h"

#include "game/profile/DataMng.h"
#include "game/profile/GameSetting.h"
#include "game/profile/WeaponAsset.h"

using namespace sl;
using sl::testing::ProfileTest;

namespace {

// Gives each test one table component living in an engine object, empty until the test loads
// something.
class DataMngTest : public ProfileTest {
protected:
    Engine engine;
    // The component belongs to the engine, and members are initialised in declaration order, so
    // `engine` has to stay above this reference.
    DataMng& tables = engine.createObject("tables").addComponent<DataMng>();

    // Tables made from small hand-written assets.
    void loadFrom(std::map<std::string, std::string> texts) {
        // With no directories to search, this set knows the given texts alone. A name left out of
        // `texts` is therefore really missing and cannot be filled from the shipped files.
        TextAssets custom(std::vector<std::filesystem::path>{});
        for (auto& [name, text] : texts) custom.put(name, text);
        tables.Init_LoadData(custom);
    }
};

// Rows are split by `|` and fields by commas, and the first row is a header. Damage and price rows
// belong to guns by position, not by name: their first field is just `x`, and the second row goes
// with the second gun of `CapacityUpgrade`. In `HealthUpgrade` the levels run along the columns.
const std::map<std::string, std::string> kSmallTables = {
    {"CapacityUpgrade", "Gun,L1,L2,L3|Pistol,12,14,16|\nUZI , 30,34,38"},
    {"DameUpgrade", "Gun,L1,L2,L3|x,20,24,28|x,14,16, 19\n"},
    {"MoneyWeapon", "Gun,L1,L2,L3|x,80,150,250|x,120,220,350"},
    {"HealthUpgrade", "Level,1,2|Health,20,40|Money,150,300"},
    {"Solider", "Name,Price,Health,Shield|Sol_1,0,100,0|Sol_2,600,125,10|"},
};

}  // namespace

TEST_F(DataMngTest, ShippedAssetsLoadWithoutAnyProblem) {
    tables.Init_LoadData(assets);
    EXPECT_EQ(Log::errorCount(), 0u);
    EXPECT_EQ(Log::warningCount(), 0u);
    // Without this minimum the loop below would pass on an empty container.
    ASSERT_GE(tables.m_Dic_WeaponUp.size(), 6u);
    for (const auto& [key, rows] : tables.m_Dic_WeaponUp) {
        // A stored upgrade digit is used as a row index, so digit 4 needs a fifth row.
        ASSERT_GE(rows.size(), 5u) << key << ": the shop upgrades to level 4";
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Damage and capacity may stay level from one row to the next, but the price has to
            // rise strictly.
            EXPECT_GE(rows[i].m_Dame, rows[i - 1].m_Dame) << key;
            EXPECT_GE(rows[i].m_Capacity, rows[i - 1].m_Capacity) << key;
            EXPECT_GT(rows[i].m_Money, rows[i - 1].m_Money) << key;
        }
    }
    for (const char* gun : {"Pistol", "UZI"}) EXPECT_NE(tables.Find_Gun_Rows(gun), nullptr) << gun;
    for (const char* s : {"Sol_1", "Sol_2", "Sol_3", "Sol_4", "Sol_5"}) EXPECT_TRUE(tables.m_Dic_SoliderBuyData.contains(s)) << s;
    EXPECT_FALSE(tables.m_List_Health_Upgrade.empty());
}

TEST_F(DataMngTest, LookupsByLevelAndName) {
    loadFrom(kSmallTables);
    EXPECT_EQ(Log::errorCount(), 0u);
    struct Case { const char* gun; int level; int price; };
    // Price levels count from 1: level 1 is the first column, 80, and level 3 the last, 250.
    // Levels 0 and 4 lie outside the table and give 0, as does an unknown gun.
    const Case cases[] = {{"Pistol", 1, 80}, {"Pistol", 3, 250}, {"Pistol", 0, 0}, {"Pistol", 4, 0},
                          {"UZI", 2, 220}, {"Nothing", 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(tables.Get_Money_Upgrade(c.gun, c.level), c.price) << c.gun << c.level;
    // The second gun key carries a line break and spaces; it still matches, and so do its numbers.
    const auto* uzi = tables.Find_Gun_Rows("UZI");
    ASSERT_NE(uzi, nullptr);
    // Index 2 is level 3, so the text joins the third number of the second row in three tables:
    // 19, 38 and 350.
    EXPECT_EQ((*uzi)[2].ToString(), "Level : 3 | Dame : 19 | Capacity : 38 | Money : 350");
    EXPECT_EQ(tables.Get_Money_Health_Upgrade(2), 300);
    // The health table ends at level 2, and a level past the end costs 0 just as it does for guns.
    EXPECT_EQ(tables.Get_Money_Health_Upgrade(3), 0);
    EXPECT_EQ(tables.Get_Money_Solider("Sol_2"), 600);
    EXPECT_EQ(tables.Get_Money_Solider("Sol_9"), 0);
    EXPECT_EQ(tables.m_Dic_SoliderBuyData.size(), 2u) << "the empty last row is skipped";
    EXPECT_EQ((Weapon{2, 15, 30, 400}).ToString(), "Level : 2 | Dame : 15 | Capacity : 30 | Money : 400");
}

// A name resolves to the first key that contains it, and a name found in no key comes back
// unchanged.
TEST_F(DataMngTest, GunKeysResolveByContainmentInTableOrder) {
    loadFrom({{"CapacityUpgrade", "h|A,1|AB,2"}, {"DameUpgrade", "h|x,1|x,2"}, {"MoneyWeapon", "h|x,1|x,2"}});
    EXPECT_EQ(tables.Resolve_Gun_Key("A"), "A");
    EXPECT_EQ(tables.Resolve_Gun_Key("B"), "AB");
    EXPECT_EQ(tables.Resolve_Gun_Key("C"), "C");
    // The first load must be gone before the second, or the keys would keep their earlier order
    // and the reversal would not be tested.
    tables.m_Dic_WeaponUp.clear();
    loadFrom({{"CapacityUpgrade", "h|AB,2|A,1"}, {"DameUpgrade", "h|x,1|x,2"}, {"MoneyWeapon", "h|x,1|x,2"}});
    // `AB` now comes first and contains `A`, so it wins even over the exact key after it.
    EXPECT_EQ(tables.Resolve_Gun_Key("A"), "AB");
}

// Each case changes one asset of the small tables, so the single error expected can have just one
// cause.
TEST_F(DataMngTest, MalformedAssetsGiveOneClearErrorEachAndSafeValues) {
    struct Case {
        const char* what;
        // An empty text here means that the asset is taken out, not that it exists with no
        // content.
        std::map<std::string, std::string> changes;
        std::vector<std::string> mustMention;
    };
    // Row and field numbers in the messages start at 0 with the header row and the name field. In
    // `Pistol,12,many,16` the bad word is therefore in row 1, field 2.
    const Case cases[] = {
        {"missing asset", {{"MoneyWeapon", ""}}, {"MoneyWeapon"}},
        {"short damage row", {{"DameUpgrade", "Gun,L1,L2,L3|x,20,24|x,14,16,19"}}, {"DameUpgrade", "row 1"}},
        {"short price row", {{"MoneyWeapon", "Gun,L1,L2,L3|x,80,150,250|x,120"}}, {"MoneyWeapon", "row 2"}},
        {"soldier of two fields", {{"Solider", "h|Sol_1,0,100,0|Sol_2,600"}}, {"Solider", "row 2"}},
        {"soldier of three fields", {{"Solider", "h|Sol_1,0,100|Sol_2,600,125,10"}}, {"Solider", "row 1"}},
        {"not a number", {{"CapacityUpgrade", "Gun,L1,L2,L3|Pistol,12,many,16|UZI,30,34,38"}},
         {"CapacityUpgrade", "row 1", "field 2", "many"}},
        {"repeated gun", {{"CapacityUpgrade", "Gun,L1,L2,L3|Pistol,12,14,16|Pistol,30,34,38"}}, {"Pistol", "row 2"}},
        {"repeated soldier", {{"Solider", "h|Sol_1,0,100,0|Sol_1,600,125,10"}}, {"Sol_1", "row 2"}},
        {"negative upgrade price", {{"MoneyWeapon", "Gun,L1,L2,L3|x,80,-1000000,250|x,120,220,350"}},
         {"MoneyWeapon", "row 1", "field 2", "negative"}},
        {"lowest int as a price", {{"MoneyWeapon", "Gun,L1,L2,L3|x,80,150,250|x,-2147483648,220,350"}},
         {"MoneyWeapon", "row 2", "field 1", "negative"}},
        {"negative capacity", {{"CapacityUpgrade", "Gun,L1,L2,L3|Pistol,12,-14,16|UZI,30,34,38"}},
         {"CapacityUpgrade", "row 1", "field 2", "negative"}},
        {"negative health upgrade price", {{"HealthUpgrade", "Level,1,2|Health,20,40|Money,-150,300"}},
         {"HealthUpgrade", "row 2", "field 1", "negative"}},
        {"negative health", {{"HealthUpgrade", "Level,1,2|Health,20,-40|Money,150,300"}},
         {"HealthUpgrade", "row 1", "field 2", "negative"}},
        {"negative soldier price", {{"Solider", "h|Sol_1,0,100,0|Sol_2,-600,125,10"}}, {"Solider", "row 2", "field 1"}},
        {"negative soldier health", {{"Solider", "h|Sol_1,0,100,0|Sol_2,600,-125,10"}}, {"Solider", "row 2", "field 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the containers keeps the previous case from adding errors of its own or from
        // satisfying the check for a non-empty gun table below.
        tables.m_Dic_WeaponUp.clear();
        tables.m_Dic_SoliderBuyData.clear();
        tables.m_List_Health_Upgrade.clear();
        auto texts = kSmallTables;
        for (auto& [name, text] : c.changes) {
            if (text.empty()) texts.erase(name); else texts[name] = text;
        }
        Log::resetCounters();
        loadFrom(texts);
        // This has to stop the test on failure, because the next line takes the last logged
        // problem and needs one to be there.
        ASSERT_EQ(Log::errorCount(), 1u);
        const std::string message = Log::recentProblems().back();
        for (const auto& word : c.mustMention) EXPECT_NE(message.find(word), std::string::npos) << message;
        // A problem in one asset must not cost the whole gun table, not even when the price asset
        // is missing.
        EXPECT_FALSE(tables.m_Dic_WeaponUp.empty());
    }
    // The values read around a problem are safe ones.
    tables.m_Dic_SoliderBuyData.clear();
    // The row ends after the price, so the health has no field to come from and falls back to 100.
    loadFrom({{"Solider", "h|Sol_2,600"}});
    EXPECT_EQ(tables.m_Dic_SoliderBuyData.find("Sol_2")->m_health, 100);
    tables.m_Dic_WeaponUp.clear();
    loadFrom({{"CapacityUpgrade", "h|G,10,12"}, {"DameUpgrade", "h|x,5"}, {"MoneyWeapon", "h|x,1,2"}});
    // The damage row stops after one level while the capacity row has two. The second level still
    // exists: its damage reads as 0 and its capacity as the given 12.
    EXPECT_EQ((*tables.Find_Gun_Rows("G"))[1].m_Dame, 0);
    EXPECT_EQ((*tables.Find_Gun_Rows("G"))[1].m_Capacity, 12);
    // A negative price is never a payment to the player: it reads as 0; a negative health as 100.
    tables.m_Dic_WeaponUp.clear();
    loadFrom({{"CapacityUpgrade", "h|G,10,12"}, {"DameUpgrade", "h|x,5,6"}, {"MoneyWeapon", "h|x,-2147483648,-1"}});
    EXPECT_EQ(tables.Get_Money_Upgrade("G", 1), 0);
    EXPECT_EQ(tables.Get_Money_Upgrade("G", 2), 0);
    tables.m_Dic_SoliderBuyData.clear();
    loadFrom({{"Solider", "h|Sol_2,-600,-125,-10"}});
    EXPECT_EQ(tables.m_Dic_SoliderBuyData.find("Sol_2")->m_money, 0);
    EXPECT_EQ(tables.m_Dic_SoliderBuyData.find("Sol_2")->m_health, 100);
    // A negative shield falls back to 0, unlike health, whose fallback is 100.
    EXPECT_EQ(tables.m_Dic_SoliderBuyData.find("Sol_2")->m_shield, 0);
}

TEST_F(DataMngTest, ShopItemShowsTheOwnedLevelOrTheFirstLevel) {
    tables.Init_LoadData(assets);
    GameObject& profileObject = engine.createObject("profile");
    GameSetting& profile = profileObject.addComponent<GameSetting>();
    // The profile is wired by hand to the loaded tables. `UZI` gets an upgrade digit and `Rifle`
    // gets none, which makes one item owned and the other not.
    profile.m_DataMng = &tables;
    profile.m_Dic_GunUpgrade["UZI"] = 2;
    const auto& uzi = *tables.Find_Gun_Rows("UZI");
    const auto& rifle = *tables.Find_Gun_Rows("Rifle");

    GameObject& item = engine.createObject("item");
    // The names can be set only after the components exist, so the object stays inactive until
    // both are in place. Switching it on fills the displayed texts at once; no frame is run.
    item.setActive(false);
    WeaponAsset& owned = item.addComponent<WeaponAsset>();
    owned.m_Weapon_Name = "UZI";
    // As a child of `item`, the second object is switched on together with it.
    WeaponAsset& unowned = engine.createObject("item2", &item.transform()).addComponent<WeaponAsset>();
    unowned.m_Weapon_Name = "Rifle";
    item.setActive(true);
    // The owned digit 2 selects the row at index 2, while the gun without a digit shows row 0.
    EXPECT_EQ(owned.m_Int_Capacity, std::to_string(uzi[2].m_Capacity));
    EXPECT_EQ(owned.m_Int_Damage, std::to_string(uzi[2].m_Dame));
    EXPECT_EQ(unowned.m_Int_Capacity, std::to_string(rifle[0].m_Capacity));
    EXPECT_EQ(unowned.m_Int_Damage, std::to_string(rifle[0].m_Dame));
}
