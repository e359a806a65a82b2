#pragma once
// The player's two guns: the one in hand and the holstered one.
// (Switching and holding the guns are not built yet; the level flow restocks them.)
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class WeaponInfo;

class WeaponControl : public Component {
public:
    Ref<WeaponInfo> CurrentGun;
    Ref<WeaponInfo> HolsterGun;

    // Both guns get 99 spare magazines, whatever they had (the next level of a map).
    void Func_Reset_Ammor();
};

}  // namespace sl
