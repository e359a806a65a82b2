#pragma once
// The player's two guns: picks the loadout's guns out of the models the character carries, keeps
// track of the gun in hand and the holstered one, places both for the stance, drives the hand IK
// toward the grips, fires, and switches guns on request.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace sl {

class Animator;
class AnimStates;
class AudioSource;
class GameObject;
class IKControl;
class WeaponInfo;

class WeaponControl : public Component {
public:
    std::vector<Ref<GameObject>> FistDamage;  // the fist hit volumes
    int CurrentSlot = 0;                      // 0: the gun in Pistol, 1: the gun in Rifle
    Ref<WeaponInfo> CurrentGun;               // in hand
    Ref<WeaponInfo> HolsterGun;               // on the holster
    Ref<GameObject> HandPos;                  // held point during weapon actions and parkour
    bool BlockedAim = false;
    Ref<GameObject> Rifle;                    // the gun of slot 1
    Ref<GameObject> RiflePlaceHip, RiflePlaceHolster, RiflePlaceAimLHS, RiflePlaceAimRHS, RiflePlaceBlindFire,
        RiflePlaceBlindFireLHS;
    Ref<GameObject> Pistol;                   // the gun of slot 0
    Ref<GameObject> PistolPlaceHip, PistolPlaceHolster, PistolPlaceAimLHS, PistolPlaceAimRHS, PistolPlaceCover,
        PistolPlaceBlindFire, PistolPlaceBlindFireLHS;
    Ref<GameObject> BlockedPos, BlockedPosLHS;
    Ref<AudioSource> m_AudioVfx;
    std::vector<Ref<GameObject>> m_list_Guns;  // every gun model the character carries, inactive
    Ref<IKControl> IK_Script;
    Ref<AnimStates> AS_Script;
    Ref<Animator> anim;

    void SwitchWeapon(int changeValue);
    void FistOn();
    void FistOff();
    // Both guns get 99 spare magazines, whatever they had (the next level of a map).
    void Func_Reset_Ammor();

protected:
    float damage = 0.0f;  // of the last bullet
    int m_nowSlot = -1;   // the slot CurrentGun and HolsterGun were last set for
};

}  // namespace sl
