#pragma once
// The player profile: one object for the whole run that survives every scene change. It holds in
// memory what the game remembers about the player and the choices the menu hands to a level, and
// loads them on its first frame from the preference store the engine's service registry holds.
// It is the only writer of that store: every way to earn or spend is one operation below that
// changes the fields and saves them in the same call, several keys in one all-or-nothing batch.
// Other code reads its fields freely; the fields that are stored change only through it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/PreferenceStore.h"
#include "game/profile/GameLevel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AdsController;
class DataMng;
struct Material;

class GameSetting : public Component {
public:
    // The live profile (empty before the first one is created and after it is gone).
    static inline Ref<GameSetting> Instance;

    int m_StartFirst = 0;
    std::map<std::string, int> m_Dic_GunUpgrade;
    Ref<AdsController> m_AdsController;
    Ref<DataMng> m_DataMng;
    std::string m_Name_Gun_1;
    std::string m_Name_Gun_2;
    int m_Number_Gun_Equip = 1;
    int m_Number_Levels = 1;
    bool m_Soud_IsOn = true;
    int m_Number_Money = 0;
    float m_Float_Sensitive = 0.0f;
    float m_Float_Sensitive_Aim = 0.0f;  // the look speed while aiming, stored as m_Float_Sensitive is
    int m_Number_HealthBox = 0;
    int m_Number_Health_Player = 100;
    GameLevel m_Type_LevelGame = GameLevel::Easy;
    std::vector<std::string> m_list_Weapon;
    std::vector<std::string> m_list_Solider;
    std::map<std::string, std::vector<int>> m_Dic_StarLevel;
    std::string m_Name_Level_Select;
    std::string m_Name_Solider;
    bool m_Tutorial_Offered = false;  // this run has offered the tutorial (at the very first start only)
    // The looks of the soldiers who wear the shared player model, by soldier name (from the
    // soldier catalogue); a soldier with a model of its own has none.
    std::map<std::string, std::shared_ptr<const Material>> m_Material_Soliders;
    // The soldier's look, or nullptr.
    std::shared_ptr<const Material> Solider_Look(const std::string& soldier) const {
        auto it = m_Material_Soliders.find(soldier);
        return it == m_Material_Soliders.end() ? nullptr : it->second;
    }
    // The maps whose star lists the load reads (the scene sets them).
    std::string m_Level_Name_1;
    std::string m_Level_Name_2;

    // True once this instance has loaded the profile.
    bool loaded() const { return loaded_; }

    void Func_Save_Gun();
    void Func_Save_Gun(const std::string& nameGun);
    void Func_Save_Solder(const std::string& nameSolider);
    void Func_Save_Star(const std::string& m_levelSave);

    // Earning and spending. Each saves what it changes before it returns; when the store cannot
    // save it, nothing changes (not even in memory) and the result is false.
    bool Func_Earn_Coins(int coins);                               // a win, a death, a gift, a doubled reward
    bool Func_Use_HealthBox();                                     // one box spent in a level
    bool Func_Add_HealthBox();                                     // one box picked up
    bool Func_Buy_Gun(const std::string& name, int price);         // coins and the gun list together
    bool Func_Upgrade_Gun(const std::string& name, int price);     // the gun list and coins together
    bool Func_Equip_Gun(const std::string& name);                  // into the next loadout slot in turn
    bool Func_Buy_Solider(const std::string& name, int price);     // the soldier list and coins together
    bool Func_Equip_Solider(const std::string& name);
    // The selected map's level m_Number_Levels won on m_Type_LevelGame: its stars rise to what the
    // difficulty gives, progress moves to the next level (stored progress never goes down) and the
    // reward is paid, in one write.
    bool Func_Win_Level(int reward);
    bool Func_Set_Sensitive(float sensitive);
    bool Func_Set_Sensitive_Aim(float sensitive);
    // The stored progress of a map: the highest level reached (0 when never played).
    int Stored_Progress(const std::string& map) const;
    // Raise-only: stores `level` when the map has no progress or a lower one.
    void Func_Save_Progress(const std::string& map, int level);

    void onCreate() override;
    void onFirstFrame() override;
    // The choices and values a script reads back, the ones kept only for this run included.
    void describeState(StateOut& out) const override;
    void onDestroy() override;

private:
    void loadProfile();
    void loadStarList(const std::string& map, bool logStars);
    void reportGunsNotInTables() const;
    std::string gunListText() const;
    // Writes the entries together; logs naming the operation when the profile has no store.
    bool save(const char* operation, const std::vector<PreferenceEntry>& values);

    PreferenceStore* store_ = nullptr;

    bool duplicate_ = false;
    bool loaded_ = false;
};

}  // namespace sl
