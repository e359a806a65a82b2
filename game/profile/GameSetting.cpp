#include "game/profile/GameSetting.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameConfig.h"
#include "game/profile/WarningBudget.h"

#include <algorithm>

namespace sl {
namespace {

// A key that exists but holds another kind is treated as missing, without writing over it.
bool hasKind(const PreferenceStore& store, const std::string& key, PreferenceKind kind) {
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
    Instance = this;
    gameObject().keepAcrossScenes();
}

void GameSetting::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void GameSetting::onFirstFrame() {
    if (duplicate_ || loaded_) return;
    loadProfile();
}

void GameSetting::loadProfile() {
    PreferenceStore& store = GameConfig::Store();

    m_Number_Money = store.getInt(GameConfig::m_PrefKeys_Money, 0);
    m_Float_Sensitive = GameConfig::Get_PlayerPref_Float(GameConfig::m_PrefKeys_Sensitive);
    m_Number_Levels = store.getInt(m_Name_Level_Select, 0);

    const std::string gunText = hasKind(store, GameConfig::m_PrefKeys_Gun, PreferenceKind::String)
                                    ? store.getString(GameConfig::m_PrefKeys_Gun, "")
                                    : std::string();
    WarningBudget repeats;
    for (auto& [name, level] : GameConfig::Read_Gun_List(gunText, GameConfig::m_PrefKeys_Gun)) {
        if (!m_Dic_GunUpgrade.emplace(name, level).second) {
            if (repeats.take()) Log::warn("preference 'Gun': gun '{}' is listed twice; the first entry counts", name);
            continue;
        }
        m_list_Weapon.push_back(name);
    }
    repeats.summarise("preference 'Gun'", "repeated gun entries");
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
    if (m_list_Solider.empty()) m_list_Solider.push_back("Sol_1");

    if (store.hasKey(GameConfig::m_PrefKeys_Solider)) {
        m_Name_Solider = hasKind(store, GameConfig::m_PrefKeys_Solider, PreferenceKind::String)
                             ? store.getString(GameConfig::m_PrefKeys_Solider)
                             : "Sol_1";
    } else {
        m_Name_Solider = "Sol_1";
        store.setString(GameConfig::m_PrefKeys_Solider, m_Name_Solider);
    }

    if (store.hasKey(GameConfig::m_PrefKeys_RunFirst)) {
        m_StartFirst = 1;
    } else {
        m_StartFirst = 0;
        store.setInt(GameConfig::m_PrefKeys_RunFirst, 1);
    }

    loadStarList(m_Level_Name_1, "---------------", true);
    loadStarList(m_Level_Name_2, "=================", false);
    // Every map the menu can select needs its star list; the maps not named above get theirs quietly.
    for (const std::string* map : {&GameConfig::m_Level_1, &GameConfig::m_Level_2, &GameConfig::m_Level_3})
        if (!m_Dic_StarLevel.count(*map)) loadStarList(*map, nullptr, false);

    if (DataMng* tables = m_DataMng.get()) {
        tables->Init_LoadData();
        reportGunsNotInTables();
    } else {
        Log::error("profile: no balance tables are attached; prices and gun values read as 0");
    }
    loaded_ = true;
}

void GameSetting::loadStarList(const std::string& map, const char* logSeparator, bool logCount) {
    if (map.empty()) return;
    PreferenceStore& store = GameConfig::Store();
    const std::string key = GameConfig::m_PrefKeys_Star + map;
    std::vector<int> stars;
    if (hasKind(store, key, PreferenceKind::String)) {
        stars = GameConfig::Read_Star_List(store.getString(key), key);
        if (logSeparator) {
            for (int s : stars) Log::debug("{}{}", s, logSeparator);
            if (logCount) Log::debug("{}", stars.size());
        }
    }
    m_Dic_StarLevel[map] = std::move(stars);
}

// An entry is the gun's name and one upgrade digit: "M160" is gun "M16" at level 0. A gun the tables
// do not know (bought in another version of the game) stays in the owned list, in its place, so
// every write of the list keeps it; the shop has no tile for it, so it is never shown.
void GameSetting::reportGunsNotInTables() const {
    const DataMng& tables = *m_DataMng;
    WarningBudget unknown;
    for (const std::string& name : m_list_Weapon)
        if (!tables.Find_Gun_Rows(name) && unknown.take())
            Log::info("preference 'Gun': gun '{}' is not in the balance tables; kept, not shown in the shop", name);
    if (unknown.counted() > 0)
        Log::info("preference 'Gun': {} more guns are not in the balance tables (only the first {} are listed)",
                  unknown.counted(), unknown.shown());
}

void GameSetting::Func_Save_Gun() {
    std::vector<GameConfig::GunEntry> guns;
    for (const std::string& name : m_list_Weapon) guns.emplace_back(name, m_Dic_GunUpgrade[name]);
    GameConfig::Set_PlayerPref_String(GameConfig::Write_Gun_List(guns), GameConfig::m_PrefKeys_Gun);
}

void GameSetting::Func_Save_Gun(const std::string& nameGun) {
    m_list_Weapon.push_back(nameGun);
    Func_Save_Gun();
}

void GameSetting::Func_Save_Solder(const std::string& nameSolider) {
    m_list_Solider.push_back(nameSolider);
    GameConfig::Set_PlayerPref_String(GameConfig::Write_Solider_List(m_list_Solider), GameConfig::m_PrefKeys_Sol_Active);
}

void GameSetting::Func_Save_Star(const std::string& m_levelSave) {
    GameConfig::Set_PlayerPref_String(GameConfig::Write_Star_List(m_Dic_StarLevel[m_levelSave]),
                                      GameConfig::m_PrefKeys_Star + m_levelSave);
}

}  // namespace sl
