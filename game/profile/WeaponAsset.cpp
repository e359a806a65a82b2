/*
 * Fills a gun-shop item's capacity and damage texts when the component is created: it looks up the
 * gun's upgrade level in the profile, then the matching row in the balance tables. If either the
 * tables or the row is missing, it logs that and leaves both texts unchanged.
 */
#include "game/profile/WeaponAsset.h"

#include "engine/core/Log.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameSetting.h"

namespace sl {

void WeaponAsset::onCreate() {
    GameSetting* profile = GameSetting::Instance.get();
    DataMng* tables = profile ? profile->m_DataMng.get() : nullptr;
    if (!tables) {
        Log::warn("gun shop item '{}': created before the profile and its tables; texts left as they are", m_Weapon_Name);
        return;
    }
    // Levels index the rows from 0, so a gun absent from the upgrade map shows the first row.
    int level = 0;
    if (auto it = profile->m_Dic_GunUpgrade.find(m_Weapon_Name); it != profile->m_Dic_GunUpgrade.end()) {
        level = it->second;
        Log::debug("gun shop item '{}': owned at upgrade level {}", m_Weapon_Name, level);
    }
    const std::vector<Weapon>* rows = tables->Find_Gun_Rows(m_Weapon_Name);
    if (!rows || level < 0 || level >= static_cast<int>(rows->size())) {
        Log::error("gun shop item '{}': the balance tables have no row for upgrade level {}", m_Weapon_Name, level);
        return;
    }
    const Weapon& w = (*rows)[static_cast<std::size_t>(level)];
    m_Int_Capacity = std::to_string(w.m_Capacity);
    m_Int_Damage = std::to_string(w.m_Dame);
}

}  // namespace sl
