#pragma once
// A gun-shop item: the gun's name and the texts the shop shows. Capacity and damage come from the
// balance tables at the player's upgrade level of the gun (table level 1 for a gun not owned).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace sl {

class GameObject;

class WeaponAsset : public Component {
public:
    std::string m_Weapon_Name;
    std::string m_Float_Reload;
    std::string m_Int_Capacity;
    std::string m_Int_Damage;
    std::string m_Float_FireRate;
    std::string m_Sprite_Gun;  // name of the gun's picture
    int m_Int_Money = 0;       // purchase price
    Ref<GameObject> m_Gun_1;   // display models
    Ref<GameObject> m_Gun_2;

    void onCreate() override;
};

}  // namespace sl
