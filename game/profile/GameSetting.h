#pragma once
// The player profile: one object for the whole run that survives every scene change. It holds in
// memory what the game remembers about the player and the choices the menu hands to a level, loads
// them from the preference store on its first frame, and writes the list-valued parts back through
// the save operations. Other code reads and changes its fields directly and writes the matching
// preference key at once.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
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
    int m_Number_HealthBox = 0;
    int m_Number_Health_Player = 100;
    GameLevel m_Type_LevelGame = GameLevel::Easy;
    std::vector<std::string> m_list_Weapon;
    std::vector<std::string> m_list_Solider;
    std::map<std::string, std::vector<int>> m_Dic_StarLevel;
    std::string m_Name_Level_Select;
    std::string m_Name_Solider;
    bool m_Tutorial_Offered = false;  // this run has offered the tutorial (at the very first start only)
    // Looks of soldiers "Sol_2" ... "Sol_5" on the second player model.
    std::shared_ptr<const Material> m_Material_Solider_2, m_Material_Solider_3, m_Material_Solider_4,
        m_Material_Solider_5;
    // The maps whose star lists the load reads (the scene sets them).
    std::string m_Level_Name_1;
    std::string m_Level_Name_2;

    // True once this instance has loaded the profile.
    bool loaded() const { return loaded_; }

    void Func_Save_Gun();
    void Func_Save_Gun(const std::string& nameGun);
    void Func_Save_Solder(const std::string& nameSolider);
    void Func_Save_Star(const std::string& m_levelSave);

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    void loadProfile();
    void loadStarList(const std::string& map, const char* logSeparator, bool logCount);
    void reportGunsNotInTables() const;

    bool duplicate_ = false;
    bool loaded_ = false;
};

}  // namespace sl
