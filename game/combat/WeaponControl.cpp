#include "game/combat/WeaponControl.h"

#include "game/combat/WeaponInfo.h"

namespace sl {

void WeaponControl::Func_Reset_Ammor() {
    if (WeaponInfo* gun = CurrentGun.get()) gun->megazine = 99;
    if (WeaponInfo* gun = HolsterGun.get()) gun->megazine = 99;
}

}  // namespace sl
