#pragma once
// The player's two guns: picks the loadout's guns out of the models the character carries, keeps
// track of the gun in hand and the holstered one, places both for the stance, drives the hand IK
// toward the grips, fires, and switches guns on request.
//
// The loadout (at creation) and the placement are in WeaponControl.cpp; the fire check, the shot,
// the recoil and the magazine refill in WeaponFiring.cpp. The level screen is reached only through
// the two callbacks it sets (GotAKill, SetImage), so the guns know nothing of the level.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <vector>

namespace sl {

class Animator;
class AnimStates;
class AudioSource;
class GameObject;
class IKControl;
class ObjectPolling;
class ParticleSystem;
class PhysicsWorld;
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

    // Set by the level screen: the kill sound, and the picture of the gun in hand.
    std::function<void()> GotAKill;
    std::function<void(const UiSprite&)> SetImage;

    void SwitchWeapon(int changeValue);
    void FistOn();
    void FistOff();
    // Both guns get 99 spare magazines, whatever they had (the next level of a map).
    void Func_Reset_Ammor();

    // The fire check: at most one shot per frame, paced by the gun's rate of fire, while the
    // animator's "FireFree" is above 0.5.
    void FireDetect();
    // The recoil of the gun in hand moves the aim and blind-fire placements along their local x.
    void GunRecoil();

    float lastDamage() const { return damage; }

    void onCreate() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

protected:
    float damage = 0.0f;  // of the last bullet
    int m_nowSlot = -1;   // the slot CurrentGun and HolsterGun were last set for

private:
    // The stance flags the placement reads (defaults when the character has no state record).
    struct Stance {
        bool aiming = false, rhs = true, inCover = false, firing = false, allowFire = true;
    };
    Stance stance() const;
    void loadout();
    void placeGuns();
    void placeGunInHand(WeaponInfo& gun, const Stance& s);
    void setGrips(WeaponInfo& gun, bool rightShoulder);
    void firing(WeaponInfo& gun);
    float animatorFloat(int index) const;

    int fireFreeIndex_ = -1, bzWepIndex_ = -1, parkourIndex_ = -1, rifleIndex_ = -1, switchIndex_ = -1;
    PhysicsWorld* physics_ = nullptr;
    std::vector<ParticleSystem*> flashScratch_;  // reused every shot: the muzzle flash's systems
};

}  // namespace sl
