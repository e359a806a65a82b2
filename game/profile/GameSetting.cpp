/*
 * Keeps the player's profile in memory and in step with the preference store. On creation the
 * first instance claims the shared reference and fetches the store; its first frame then loads the
 * fields, fills in defaults and checks the owned guns against the balance tables. After that, the
 * operations that report success follow one of two patterns: change the fields, save, and undo on
 * failure, or save first and change the fields afterwards. All writes after loading go through one
 * helper, which logs a failure and reports it to the caller.
 */
#include "game/profile/GameSetting.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "engine/math/Math.h"
#include "engine/platform/PreferenceStore.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameConfig.h"
#include "game/profile/WarningBudget.h"

#include <algorithm>

namespace sl {
namespace {

// A key that exists but holds another kind is treated as missing, without writing over it.
bool hasKind(const PreferenceStore& store, const std::string& key, PreferenceKind kind) {
    // An absent key is normal for a new profile, so it gives false without a warning; only a value
    // of the wrong kind is reported.
    auto k = store.kindOf(key);
    if (!k) return false;
    if (*k != kind) {
        Log::warn("preference '{}' holds a {} where a {} belongs; using the default and leaving it stored", key,
                  preferenceKindName(*k), preferenceKindName(kind));
        return false;
    }
    return true;
}

}  // namespace

void GameSetting::onCreate() {
    engine().time().targetFrameRate = 60;
    if (GameSetting* live = Instance.get(); live && live != this) {
        // Re-entering the menu brings a second profile: the first one stays authoritative.
        duplicate_ = true;
        engine().destroy(gameObject());
        return;
    }
    // Reached only by the instance that stays. A duplicate has returned above with its flag set,
    // so it takes neither the reference nor the store, and its first frame loads nothing.
    Instance = this;
    gameObject().keepAcrossScenes();
    store_ = engine().service<PreferenceStore>();
    if (!store_)
        Log::error("profile: the engine has no preference store; the profile is not loaded and nothing the player "
                   "earns or spends can be saved");
}

void GameSetting::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the live profile.
    if (Instance.get() == this) Instance.reset();
}

// The star-list map names and the reference to the balance tables must be set before this runs,
// because the load reads them once and is not repeated.
void GameSetting::onFirstFrame() {
    if (duplicate_ || loaded_ || !store_) return;
    loadProfile();
}

// Uses the store without a null check, which the caller has already made.
void GameSetting::loadProfile() {
    PreferenceStore& store = *store_;

    m_Number_Money = store.getInt(GameConfig::m_PrefKeys_Money, 0);
    m_Float_Sensitive = store.getFloat(GameConfig::m_PrefKeys_Sensitive, 0.0f);
    m_Float_Sensitive_Aim = store.getFloat(GameConfig::m_PrefKeys_Sensitive_Aim, 0.0f);
    // Progress is stored under the bare map name, while star lists use a prefix before it, so the
    // two do not collide.
    m_Number_Levels = store.getInt(m_Name_Level_Select, 0);

    const std::string gunText = hasKind(store, GameConfig::m_PrefKeys_Gun, PreferenceKind::String)
                                    ? store.getString(GameConfig::m_PrefKeys_Gun, "")
                                    : std::string();
    WarningBudget repeats;
    for (auto& [name, level] : GameConfig::Read_Gun_List(gunText, GameConfig::m_PrefKeys_Gun)) {
        // emplace leaves an existing entry alone, so "UZI2,UZI0" gives one UZI at level 2.
        if (!m_Dic_GunUpgrade.emplace(name, level).second) {
            if (repeats.take()) Log::warn("preference 'Gun': gun '{}' is listed twice; the first entry counts", name);
            continue;
        }
        // The vector keeps the stored order, which the map, sorted by name, would lose. Saving
        // walks the vector, so both must be filled together.
        m_list_Weapon.push_back(name);
    }
    repeats.summarise("preference 'Gun'", "repeated gun entries");
    // With no usable entry the player gets the two starting guns at level 0, saved at once as
    // "Pistol0,UZI0".
    if (m_list_Weapon.empty()) {
        m_list_Weapon = {"Pistol", "UZI"};
        m_Dic_GunUpgrade["Pistol"] = 0;
        m_Dic_GunUpgrade["UZI"] = 0;
        Func_Save_Gun();
    }

    m_Name_Gun_1 = hasKind(store, GameConfig::m_PrefKeys_Gun_1, PreferenceKind::String)
                       ? store.getString(GameConfig::m_PrefKeys_Gun_1)
                       : "UZI";
    m_Name_Gun_2 = hasKind(store, GameConfig::m_PrefKeys_Gun_2, PreferenceKind::String)
                       ? store.getString(GameConfig::m_PrefKeys_Gun_2)
                       : "Pistol";
    m_Number_HealthBox = store.getInt(GameConfig::m_PrefKeys_HealthBox, 0);

    if (hasKind(store, GameConfig::m_PrefKeys_Sol_Active, PreferenceKind::String)) {
        for (auto& name : GameConfig::Read_Solider_List(store.getString(GameConfig::m_PrefKeys_Sol_Active)))
            if (std::find(m_list_Solider.begin(), m_list_Solider.end(), name) == m_list_Solider.end())
                m_list_Solider.push_back(name);
    }
    // This default stays in memory; it reaches the store with the next save of the soldier list.
    if (m_list_Solider.empty()) m_list_Solider.push_back("Sol_1");

    // Tests for the key itself before its kind, so the default is written only when the key is
    // absent. A value of another kind is replaced in memory but left in the store.
    if (store.hasKey(GameConfig::m_PrefKeys_Solider)) {
        m_Name_Solider = hasKind(store, GameConfig::m_PrefKeys_Solider, PreferenceKind::String)
                             ? store.getString(GameConfig::m_PrefKeys_Solider)
                             : "Sol_1";
    } else {
        m_Name_Solider = "Sol_1";
        store.setString(GameConfig::m_PrefKeys_Solider, m_Name_Solider);
    }

    // The presence of the key counts, not its value. The first start finds none, leaves 0 in the
    // field and writes the key, so later starts get 1.
    if (store.hasKey(GameConfig::m_PrefKeys_RunFirst)) {
        m_StartFirst = 1;
    } else {
        m_StartFirst = 0;
        store.setInt(GameConfig::m_PrefKeys_RunFirst, 1);
    }

    // These two come before the catalogue loop, which skips maps that already have a list; that is
    // how they get their stars logged and are not read twice.
    loadStarList(m_Level_Name_1, true);
    loadStarList(m_Level_Name_2, true);
    // Every map of the catalogue needs its star list; the maps not named above get theirs quietly.
    const GameCatalog& catalog = GameCatalog::of(engine());
    for (const CatalogMap& map : catalog.maps)
        if (!m_Dic_StarLevel.count(map.name)) loadStarList(map.name, false);

    if (DataMng* tables = m_DataMng.get()) {
        // The tables are loaded first because both checks below look guns up in them.
        tables->Init_LoadData();
        catalog.checkAgainst(*tables);
        reportGunsNotInTables();
    } else {
        Log::error("profile: no balance tables are attached; prices and gun values read as 0");
    }
    loaded_ = true;
}

void GameSetting::loadStarList(const std::string& map, bool logStars) {
    if (map.empty()) return;
    PreferenceStore& store = *store_;
    const std::string key = GameConfig::m_PrefKeys_Star + map;
    std::vector<int> stars;
    if (hasKind(store, key, PreferenceKind::String)) {
        stars = GameConfig::Read_Star_List(store.getString(key), key);
        if (logStars) Log::debug("profile: map '{}' has stars on {} levels: {}", map, stars.size(), GameConfig::Write_Star_List(stars));
    }
    // Stored even when empty, so a map without saved stars still has an entry in the dictionary.
    m_Dic_StarLevel[map] = std::move(stars);
}

// An entry is the gun's name and one upgrade digit: "M160" is gun "M16" at level 0. A gun the tables
// do not know (bought in another version of the game) stays in the owned list, in its place, so
// every write of the list keeps it; the shop has no tile for it, so it is never shown.
void GameSetting::reportGunsNotInTables() const {
    // The caller must have checked that the tables are attached.
    const DataMng& tables = *m_DataMng;
    WarningBudget unknown;
    for (const std::string& name : m_list_Weapon)
        if (!tables.Find_Gun_Rows(name) && unknown.take())
            Log::info("preference 'Gun': gun '{}' is not in the balance tables; kept, not shown in the shop", name);
    if (unknown.counted() > 0)
        Log::info("preference 'Gun': {} more guns are not in the balance tables (only the first {} are listed)",
                  unknown.counted(), unknown.shown());
}

// Joins the owned list, which gives the order, with the upgrade levels: UZI at 1 followed by M16
// at 0 gives "UZI1,M160". A gun without a recorded level is written as 0.
std::string GameSetting::gunListText() const {
    std::vector<GameConfig::GunEntry> guns;
    for (const std::string& name : m_list_Weapon) {
        auto level = m_Dic_GunUpgrade.find(name);
        guns.emplace_back(name, level == m_Dic_GunUpgrade.end() ? 0 : level->second);
    }
    return GameConfig::Write_Gun_List(guns);
}

// Returns false both when there is no store and when the store refuses the batch. Callers that
// promise all or nothing must then restore their fields or leave them untouched.
bool GameSetting::save(const char* operation, const std::vector<PreferenceEntry>& values) {
    if (!store_) {
        Log::error("profile: {} is not saved: the engine has no preference store", operation);
        return false;
    }
    if (store_->setBatch(values)) return true;
    Log::error("profile: {} was not saved; it did not happen", operation);
    return false;
}

// The result of the save is not passed on, so a failure is logged and the list in memory stays as
// it is.
void GameSetting::Func_Save_Gun() {
    save("the gun list", {{GameConfig::m_PrefKeys_Gun, PreferenceValue::ofString(gunListText())}});
}

// Adds no upgrade level; the text builder writes the new gun at level 0.
void GameSetting::Func_Save_Gun(const std::string& nameGun) {
    m_list_Weapon.push_back(nameGun);
    Func_Save_Gun();
}

void GameSetting::Func_Save_Solder(const std::string& nameSolider) {
    m_list_Solider.push_back(nameSolider);
    save("the soldier list", {{GameConfig::m_PrefKeys_Sol_Active,
                               PreferenceValue::ofString(GameConfig::Write_Solider_List(m_list_Solider))}});
}

// Indexing the dictionary creates an empty list for a map it does not hold, and that empty list is
// what gets saved.
void GameSetting::Func_Save_Star(const std::string& m_levelSave) {
    save("the stars of a map", {{GameConfig::m_PrefKeys_Star + m_levelSave,
                                 PreferenceValue::ofString(GameConfig::Write_Star_List(m_Dic_StarLevel[m_levelSave]))}});
}

bool GameSetting::Func_Earn_Coins(int coins) {
    // The old amount is kept because a saturated sum cannot be undone by subtraction: with a
    // 32-bit int, 2147483640 plus 10 stops at 2147483647, and taking 10 off would leave
    // 2147483637.
    const int before = m_Number_Money;
    m_Number_Money = mathf::addSaturated(m_Number_Money, coins);  // never wraps round
    if (save("a payment", {{GameConfig::m_PrefKeys_Money, PreferenceValue::ofInt(m_Number_Money)}})) return true;
    m_Number_Money = before;
    return false;
}

bool GameSetting::Func_Use_HealthBox() {
    // The count is not checked here, so the caller must make sure a box is left. The change comes
    // before the save because the saved value is read from the field.
    m_Number_HealthBox -= 1;
    if (save("a health box used", {{GameConfig::m_PrefKeys_HealthBox, PreferenceValue::ofInt(m_Number_HealthBox)}}))
        return true;
    m_Number_HealthBox += 1;
    return false;
}

bool GameSetting::Func_Add_HealthBox() {
    m_Number_HealthBox += 1;
    if (save("a health box picked up", {{GameConfig::m_PrefKeys_HealthBox, PreferenceValue::ofInt(m_Number_HealthBox)}}))
        return true;
    m_Number_HealthBox -= 1;
    return false;
}

bool GameSetting::Func_Buy_Gun(const std::string& name, int price) {
    // Whole copies make the undo exact: a level already recorded under this name comes back too,
    // which erasing the new entry would not do.
    const auto listBefore = m_list_Weapon;
    const auto levelsBefore = m_Dic_GunUpgrade;
    // The price is not compared with the money here; that is the caller's part.
    m_Number_Money -= price;
    m_Dic_GunUpgrade[name] = 0;
    m_list_Weapon.push_back(name);
    if (save("buying a gun", {{GameConfig::m_PrefKeys_Money, PreferenceValue::ofInt(m_Number_Money)},
                              {GameConfig::m_PrefKeys_Gun, PreferenceValue::ofString(gunListText())}}))
        return true;
    m_Number_Money += price;
    m_list_Weapon = listBefore;
    m_Dic_GunUpgrade = levelsBefore;
    return false;
}

bool GameSetting::Func_Upgrade_Gun(const std::string& name, int price) {
    auto owned = m_Dic_GunUpgrade.find(name);
    // A gun without an upgrade entry cannot be upgraded; nothing is charged or saved.
    if (owned == m_Dic_GunUpgrade.end()) return false;
    // Raised before the save because the gun list text is built from this map. The iterator stays
    // valid for the undo, as nothing is inserted or erased in between.
    owned->second += 1;
    m_Number_Money -= price;
    if (save("a gun upgrade", {{GameConfig::m_PrefKeys_Gun, PreferenceValue::ofString(gunListText())},
                               {GameConfig::m_PrefKeys_Money, PreferenceValue::ofInt(m_Number_Money)}}))
        return true;
    owned->second -= 1;
    m_Number_Money += price;
    return false;
}

bool GameSetting::Func_Equip_Gun(const std::string& name) {
    // The slots alternate: after 1 comes 2, after 2 comes 1. The field starts at 1 and is not
    // stored, so the first gun equipped in a run goes into slot 2.
    const int slot = m_Number_Gun_Equip >= 2 ? 1 : m_Number_Gun_Equip + 1;
    const std::string& key = slot == 1 ? GameConfig::m_PrefKeys_Gun_1 : GameConfig::m_PrefKeys_Gun_2;
    // Saved before the slot or name changes, so a failure needs no undo and the next attempt uses
    // the same slot.
    if (!save("equipping a gun", {{key, PreferenceValue::ofString(name)}})) return false;
    m_Number_Gun_Equip = slot;
    (slot == 1 ? m_Name_Gun_1 : m_Name_Gun_2) = name;
    return true;
}

bool GameSetting::Func_Buy_Solider(const std::string& name, int price) {
    // The new list is built in a copy and the new balance is computed in the call, so the fields
    // change only after both are stored.
    std::vector<std::string> soldiers = m_list_Solider;
    soldiers.push_back(name);
    if (!save("buying a soldier",
              {{GameConfig::m_PrefKeys_Sol_Active, PreferenceValue::ofString(GameConfig::Write_Solider_List(soldiers))},
               {GameConfig::m_PrefKeys_Money, PreferenceValue::ofInt(m_Number_Money - price)}}))
        return false;
    m_list_Solider = std::move(soldiers);
    m_Number_Money -= price;
    return true;
}

bool GameSetting::Func_Equip_Solider(const std::string& name) {
    if (!save("choosing a soldier", {{GameConfig::m_PrefKeys_Solider, PreferenceValue::ofString(name)}})) return false;
    m_Name_Solider = name;
    return true;
}

// Works out stars, progress and money in local copies, saves them in one batch and only then moves
// them into the fields. A failed save leaves the selected level and the money as they were.
bool GameSetting::Func_Win_Level(int reward) {
    const int n = m_Number_Levels;
    const std::string map = m_Name_Level_Select;
    std::vector<int> stars = m_Dic_StarLevel[map];
    // Entry n-1 of the star list is level n; a list shorter than n means the level was never won.
    const bool known = n >= 1 && static_cast<int>(stars.size()) >= n;
    const int earned = m_Type_LevelGame == GameLevel::Easy ? 1 : m_Type_LevelGame == GameLevel::Normal ? 2 : 3;
    bool starsChanged = false;
    // An easy win gives a star only to a level without an entry: winning level 3 with {3,2} gives
    // {3,2,1}. An existing entry is kept, so replaying on Easy cannot lower it.
    if (m_Type_LevelGame == GameLevel::Easy) {
        if (static_cast<int>(stars.size()) < n) {
            stars.push_back(1);
            starsChanged = true;
        }
    } else if (known && stars[static_cast<std::size_t>(n - 1)] < earned) {
        // Normal and Hard raise an existing entry and do not add one: a Hard win of level 2 turns
        // {1,1} into {1,3}, and a later Normal win leaves the 3.
        stars[static_cast<std::size_t>(n - 1)] = earned;
        starsChanged = true;
    }
    std::vector<PreferenceEntry> values;
    if (starsChanged)
        values.push_back({GameConfig::m_PrefKeys_Star + map, PreferenceValue::ofString(GameConfig::Write_Star_List(stars))});
    const int next = n + 1;
    // Replaying level 2 when 5 is stored writes no progress. Without a store the entry is still
    // added, and the save below then fails and logs it.
    if (!store_ || !store_->hasKey(map) || store_->getInt(map, 0) < next) values.push_back({map, PreferenceValue::ofInt(next)});
    const int money = mathf::addSaturated(m_Number_Money, reward);
    values.push_back({GameConfig::m_PrefKeys_Money, PreferenceValue::ofInt(money)});
    if (!save("a win", values)) return false;
    m_Dic_StarLevel[map] = std::move(stars);
    // The level in play moves on by one even when the stored progress is already higher.
    m_Number_Levels = next;
    m_Number_Money = money;
    return true;
}

// The value is stored as given, with no range applied here.
bool GameSetting::Func_Set_Sensitive(float sensitive) {
    if (!save("the look sensitivity", {{GameConfig::m_PrefKeys_Sensitive, PreferenceValue::ofFloat(sensitive)}}))
        return false;
    m_Float_Sensitive = sensitive;
    return true;
}

bool GameSetting::Func_Set_Sensitive_Aim(float sensitive) {
    if (!save("the aim look sensitivity", {{GameConfig::m_PrefKeys_Sensitive_Aim, PreferenceValue::ofFloat(sensitive)}}))
        return false;
    m_Float_Sensitive_Aim = sensitive;
    return true;
}

int GameSetting::Stored_Progress(const std::string& map) const { return store_ ? store_->getInt(map, 0) : 0; }

void GameSetting::Func_Save_Progress(const std::string& map, int level) {
    // The key test matters for level 0: a missing key also reads as 0, so without it a first save
    // of 0 would be taken as already done. With no store, control goes on to the save, which logs
    // the problem.
    if (store_ && store_->hasKey(map) && store_->getInt(map, 0) >= level) return;
    save("the progress of a map", {{map, PreferenceValue::ofInt(level)}});
}

void GameSetting::describeState(StateOut& out) const {
    out.add("m_Number_Money", m_Number_Money);
    out.add("m_Number_HealthBox", m_Number_HealthBox);
    out.add("m_Number_Health_Player", m_Number_Health_Player);
    out.add("m_Name_Solider", m_Name_Solider);
    out.add("m_Name_Gun_1", m_Name_Gun_1);
    out.add("m_Name_Gun_2", m_Name_Gun_2);
    out.add("m_Number_Gun_Equip", m_Number_Gun_Equip);
    out.add("m_Name_Level_Select", m_Name_Level_Select);
    out.add("m_Number_Levels", m_Number_Levels);
    const GameLevel d = m_Type_LevelGame;
    out.add("m_Type_LevelGame", d == GameLevel::Easy ? "Easy" : d == GameLevel::Normal ? "Normal" : "Hard");
    out.add("m_Soud_IsOn", m_Soud_IsOn);
    out.add("m_Float_Sensitive", m_Float_Sensitive);
    out.add("m_StartFirst", m_StartFirst);
}

}  // namespace sl
