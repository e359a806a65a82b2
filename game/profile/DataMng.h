#pragma once
// The balance tables: per gun and upgrade level the magazine capacity, damage and price; per
// soldier the price, health and shield; the health-upgrade prices. Loaded once from the text
// assets "CapacityUpgrade", "DameUpgrade", "MoneyWeapon", "HealthUpgrade" and "Solider", read-only
// afterwards. Malformed assets are reported (asset, row, field) and read with safe values.
#include "engine/core/Component.h"
#include "game/profile/HealthUpgrade.h"
#include "game/profile/OrderedMap.h"
#include "game/profile/SoliderData.h"
#include "game/profile/Weapon.h"

#include <string>
#include <vector>

namespace sl {

class TextAssets;

class DataMng : public Component {
public:
    OrderedMap<std::vector<Weapon>> m_Dic_WeaponUp;
    std::vector<HealthUpgrade> m_List_Health_Upgrade;
    OrderedMap<SoliderData> m_Dic_SoliderBuyData;

    // Loads the five assets through the engine's text assets.
    void Init_LoadData();
    void Init_LoadData(TextAssets& assets);

    int Get_Money_Upgrade(const std::string& keyGun, int levelUp) const;
    int Get_Money_Health_Upgrade(int levelHealth) const;
    int Get_Money_Solider(const std::string& keys) const;
    // The first soldier row (in table order) whose key contains `name`, or nullptr.
    const SoliderData* Find_Solider(const std::string& name) const;

    // The first gun key (in table order) that contains `nameGun`, or `nameGun` itself.
    std::string Resolve_Gun_Key(const std::string& nameGun) const;
    // The rows of the gun named `nameGun` (after key resolution), or nullptr.
    const std::vector<Weapon>* Find_Gun_Rows(const std::string& nameGun) const;

private:
    void loadGuns(TextAssets& assets);
    void loadHealth(TextAssets& assets);
    void loadSoldiers(TextAssets& assets);
};

}  // namespace sl
