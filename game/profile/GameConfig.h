#pragma once
// The stored format of the player's profile: every preference key, the map scene names (which
// double as progress keys), the encodings of the gun, soldier and star lists, and the six store
// helpers (value first, key second).
#include <string>
#include <utility>
#include <vector>

namespace sl {

class PreferenceStore;

class GameConfig {
public:
    GameConfig() = delete;

    static inline const std::string m_PrefKeys_Money = "Money";
    static inline const std::string m_PrefKeys_Sensitive = "Sensitive";
    static inline const std::string m_PrefKeys_Gun_1 = "Weapon1";
    static inline const std::string m_PrefKeys_Gun_2 = "Weapon2";
    static inline const std::string m_PrefKeys_HealthBox = "HealthBox";
    static inline const std::string m_PrefKeys_Solider = "Solider";
    static inline const std::string m_PrefKeys_Sol_Active = "SolActive";
    static inline const std::string m_PrefKeys_Star = "Star_Cotain_";
    static inline const std::string m_Level_1 = "Level-Factory";
    static inline const std::string m_Level_2 = "Level_Factory_2";
    static inline const std::string m_Level_3 = "Desert";
    // Spelled out by the profile itself.
    static inline const std::string m_PrefKeys_Gun = "Gun";
    static inline const std::string m_PrefKeys_RunFirst = "RunFirst";

    // The store every helper and the profile use; set once by the application (or a test).
    static void Bind_Store(PreferenceStore* store);
    static PreferenceStore& Store();

    // Raise-only: stores data when the key is missing or holds a smaller integer.
    static void Set_PlayerPref_Int(int data, const std::string& key);
    static void Set_PlayerPref_String(const std::string& data, const std::string& key);
    static void Set_PlayerPref_Float(float data, const std::string& key);
    static float Get_PlayerPref_Float(const std::string& key);
    static void Get_PlayerPref_Int(int& data, const std::string& key);
    static void Get_PlayerPref_String(std::string& data, const std::string& key);

    // List encodings. Readers skip empty pieces; `key` names the stored key in warnings about
    // entries the game never writes (they are skipped, and the stored value is left as it is).
    using GunEntry = std::pair<std::string, int>;
    static std::vector<GunEntry> Read_Gun_List(const std::string& text, const std::string& key);
    static std::string Write_Gun_List(const std::vector<GunEntry>& guns);
    static std::vector<std::string> Read_Solider_List(const std::string& text);
    static std::string Write_Solider_List(const std::vector<std::string>& soldiers);
    static std::vector<int> Read_Star_List(const std::string& text, const std::string& key);
    static std::string Write_Star_List(const std::vector<int>& stars);
};

}  // namespace sl
