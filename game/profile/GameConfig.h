#pragma once
// The stored format of the player's profile: every preference key (a map's progress is kept under
// its scene name, from the map catalogue) and the encodings of the gun, soldier and star lists. Only the profile
// (GameSetting) reads and writes the store.
#include <string>
#include <utility>
#include <vector>

namespace sl {

class GameConfig {
public:
    GameConfig() = delete;

    static inline const std::string m_PrefKeys_Money = "Money";
    static inline const std::string m_PrefKeys_Sensitive = "Sensitive";
    static inline const std::string m_PrefKeys_Sensitive_Aim = "Sensitive_Aim";  // look speed while aiming
    static inline const std::string m_PrefKeys_Gun_1 = "Weapon1";
    static inline const std::string m_PrefKeys_Gun_2 = "Weapon2";
    static inline const std::string m_PrefKeys_HealthBox = "HealthBox";
    static inline const std::string m_PrefKeys_Solider = "Solider";
    static inline const std::string m_PrefKeys_Sol_Active = "SolActive";
    static inline const std::string m_PrefKeys_Star = "Star_Cotain_";
    // Spelled out by the profile itself.
    static inline const std::string m_PrefKeys_Gun = "Gun";
    static inline const std::string m_PrefKeys_RunFirst = "RunFirst";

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
