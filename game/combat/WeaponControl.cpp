/*
 * Chooses the player's two guns from the profile at creation, then each update settles which one
 * is in hand and moves both to their places. SwitchWeapon only changes CurrentSlot; onUpdate
 * notices that it differs from m_nowSlot and swaps CurrentGun and HolsterGun. placeGuns then puts
 * the holstered gun away and places the other by animator state and stance, pointing the hand IK
 * at its grips. Placement handles may be empty, in which case the gun stays where it is.
 */
#include "game/combat/WeaponControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "game/combat/WeaponInfo.h"
#include "game/player/AnimStates.h"
#include "game/player/IKControl.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameSetting.h"

namespace sl {
namespace {

// An empty profile name must match nothing, because find with an empty string succeeds on every
// gun.
bool nameContains(const GameObject& gun, const std::string& name) {
    return !name.empty() && gun.name().find(name) != std::string::npos;
}

void placeAtOnce(GameObject& gun, const GameObject* place) {
    if (place) gun.transform().setPositionAndRotation(place->transform().position(), place->transform().rotation());
}

// Toward the placement: the position by factor dt x k, the rotation by dt x 10 (both clamped).
void placeSmoothed(GameObject& gun, const GameObject* place, float k, float dt) {
    if (!place) return;
    Transform& t = gun.transform();
    // The step is a share of the remaining distance: with k = 14 at 60 frames per second it is
    // about 0.23 for the position and 0.17 for the rotation. The clamp stops a long frame from
    // overshooting the place.
    const Vector3 position = Vector3::lerp(t.position(), place->transform().position(), mathf::clamp01(dt * k));
    const Quaternion rotation = Quaternion::lerp(t.rotation(), place->transform().rotation(), mathf::clamp01(dt * 10.0f));
    t.setPositionAndRotation(position, rotation);
}

// Capacity and damage of a gun at the profile's upgrade level: the table key is the last key of
// the upgrade table that contains the running key, walking the table in order.
void applyUpgradeRow(WeaponInfo& gun, const std::string& name, const GameSetting& profile) {
    const DataMng* tables = profile.m_DataMng.get();
    if (!tables) return;
    // The key changes during the walk, so the table's order matters. For the name M4 and the keys
    // M4, M4A1, M4S it ends as M4A1, since M4S does not contain M4A1. If nothing matches, the key
    // stays the name and the lookup below fails.
    std::string key = name;
    for (const auto& [tableKey, rows] : tables->m_Dic_WeaponUp)
        if (tableKey.find(key) != std::string::npos) key = tableKey;
    const std::vector<Weapon>* rows = tables->m_Dic_WeaponUp.find(key);
    const auto level = profile.m_Dic_GunUpgrade.find(name);
    // A gun with no entry in the profile's upgrades counts as level 0, the first row.
    const int index = level == profile.m_Dic_GunUpgrade.end() ? 0 : level->second;
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) {
        Log::warn("loadout: gun '{}' has no upgrade row {} under '{}'; it keeps its own magazine and damage", name,
                  index, key);
        return;
    }
    const Weapon& row = (*rows)[index];
    gun.Totalammo = row.m_Capacity;
    gun.AmmoLeft = row.m_Capacity;
    gun.Damage = static_cast<float>(row.m_Dame);
}

}  // namespace

void WeaponControl::onCreate() {
    if (!AS_Script) AS_Script = getComponent<AnimStates>();
    if (!IK_Script) IK_Script = gameObject().getComponentInChildren<IKControl>(true);
    if (!anim) anim = gameObject().getComponentInChildren<Animator>(true);
    if (Animator* a = anim.get()) {
        // The indices are looked up once here. Without an animator they stay -1, and every use
        // tests for a negative index first.
        fireFreeIndex_ = a->parameterIndex("FireFree");
        bzWepIndex_ = a->parameterIndex("BZWep");
        parkourIndex_ = a->parameterIndex("ParkourState");
        rifleIndex_ = a->parameterIndex("RIFLE");
        switchIndex_ = a->parameterIndex("SwitchWeapon");
    }
    loadout();
}

void WeaponControl::loadout() {
    const GameSetting* profile = GameSetting::Instance.get();
    if (!profile) return;  // the scene's Pistol and Rifle stay
    const std::string& gun1 = profile->m_Name_Gun_1;
    const std::string& gun2 = profile->m_Name_Gun_2;
    if (gun1 == "Pistol" || gun2 == "Pistol") {
        // The pistol's slot is fixed; both guns keep their own magazine and damage.
        const std::string& pistolName = gun1 == "Pistol" ? gun1 : gun2;
        const std::string& otherName = gun1 == "Pistol" ? gun2 : gun1;
        // Each model is tested against the pistol's name first. Models matching neither name are
        // skipped and keep their active state.
        for (const Ref<GameObject>& ref : m_list_Guns) {
            GameObject* gun = ref.get();
            if (!gun) continue;
            if (nameContains(*gun, pistolName))
                Pistol = gun;
            else if (nameContains(*gun, otherName))
                Rifle = gun;
            else
                continue;
            gun->setActive(true);
        }
        return;
    }
    for (const Ref<GameObject>& ref : m_list_Guns) {
        GameObject* gun = ref.get();
        if (!gun) continue;
        const std::string* name = nameContains(*gun, gun1) ? &gun1 : nameContains(*gun, gun2) ? &gun2 : nullptr;
        if (!name) continue;
        // Slots follow the order of m_list_Guns, not gun 1 and gun 2: the first match takes Pistol
        // if that handle is still empty, and later matches go to Rifle. Both may therefore hold
        // long guns, which is why the placement code checks weaponType rather than the slot alone.
        if (!Pistol)
            Pistol = gun;
        else
            Rifle = gun;
        if (WeaponInfo* info = gun->getComponent<WeaponInfo>()) applyUpgradeRow(*info, *name, *profile);
        gun->setActive(true);
    }
}

void WeaponControl::SwitchWeapon(int changeValue) {
    // Switching is refused while aiming, and the slot is left untouched.
    if (AnimStates* s = AS_Script.get(); s && s->Aiming) return;
    // A step back from slot 0 goes to slot 1. A step forward from slot 1 gives 2, which placeGuns
    // wraps to 0.
    CurrentSlot += changeValue < 0 && CurrentSlot == 0 ? 1 : changeValue;
    if (Animator* a = anim.get(); a && switchIndex_ >= 0) a->setTrigger(switchIndex_);
}

void WeaponControl::FistOn() {
    // Inside this class FistDamage means the list of objects, hiding the component type of the
    // same name.
    for (const Ref<GameObject>& fist : FistDamage)
        if (GameObject* f = fist.get()) f->setActive(true);
}

void WeaponControl::FistOff() {
    for (const Ref<GameObject>& fist : FistDamage)
        if (GameObject* f = fist.get()) f->setActive(false);
}

void WeaponControl::onUpdate() {
    // m_nowSlot starts at -1, so the first update always fills both handles.
    if (CurrentSlot != m_nowSlot) {
        WeaponInfo* pistol = Pistol ? Pistol->getComponent<WeaponInfo>() : nullptr;
        WeaponInfo* rifle = Rifle ? Rifle->getComponent<WeaponInfo>() : nullptr;
        // Slot 2 matches neither branch, so the guns stay as they are for that frame. placeGuns
        // then sets the slot to 0 while m_nowSlot is 2, and the next update makes the swap.
        if (CurrentSlot == 0) {
            CurrentGun = pistol;
            HolsterGun = rifle;
        } else if (CurrentSlot == 1) {
            CurrentGun = rifle;
            HolsterGun = pistol;
        }
        m_nowSlot = CurrentSlot;
    }
    // A blocked aim skips only the fire check; placement and recoil still run.
    if (!BlockedAim) FireDetect();
    placeGuns();
    GunRecoil();
}

float WeaponControl::animatorFloat(int index) const {
    Animator* a = anim.get();
    // A missing animator or parameter reads as 0, which the threshold tests in placeGuns treat as
    // no weapon action and no parkour move.
    return a && index >= 0 ? a->getFloat(index) : 0.0f;
}

WeaponControl::Stance WeaponControl::stance() const {
    Stance s;
    if (const AnimStates* states = AS_Script.get()) {
        s.aiming = states->Aiming;
        s.rhs = states->RHS;
        s.inCover = states->InCover;
        s.firing = states->Firing;
        s.allowFire = states->allowFire;
    }
    return s;
}

void WeaponControl::placeGuns() {
    WeaponInfo* current = CurrentGun.get();
    WeaponInfo* holstered = HolsterGun.get();
    Animator* a = anim.get();
    // 1. The holstered gun, and the animation kind.
    if (CurrentSlot == 1) {
        // Slot 0 can also hold a long gun; it then hangs on the rifle's holster and RIFLE is set
        // to false.
        const bool pistolOnHolster = holstered && holstered->weaponType == WeaponType::Pistol;
        if (holstered)
            placeAtOnce(holstered->gameObject(), pistolOnHolster ? PistolPlaceHolster.get() : RiflePlaceHolster.get());
        if (a && rifleIndex_ >= 0) a->setBool(rifleIndex_, pistolOnHolster);
    } else if (CurrentSlot == 0) {
        if (holstered) placeAtOnce(holstered->gameObject(), RiflePlaceHolster.get());
        if (a && rifleIndex_ >= 0) a->setBool(rifleIndex_, false);
    }
    // Runs on every update with a gun in hand, not just on a switch, so the callback is called
    // with the same picture repeatedly.
    if (current && SetImage) SetImage(current->m_Sprite_Image);
    // The wrap has to come after the holster step above, which does nothing for slot 2, and before
    // placeGunInHand, which reads the slot.
    if (CurrentSlot >= 2) CurrentSlot = 0;
    if (!current) return;
    // 2. A weapon action or a parkour move holds the gun in the hand, without IK.
    if (animatorFloat(bzWepIndex_) > 0.1f || animatorFloat(parkourIndex_) > 0.1f) {
        if (IKControl* ik = IK_Script.get()) ik->ikActive = false;
        placeAtOnce(current->gameObject(), HandPos.get());
        return;
    }
    // 3. The stance's placement.
    if (IKControl* ik = IK_Script.get()) ik->ikActive = true;
    placeGunInHand(*current, stance());
}

void WeaponControl::setGrips(WeaponInfo& gun, bool rightShoulder) {
    IKControl* ik = IK_Script.get();
    if (!ik) return;
    ik->leftHandObj = rightShoulder ? gun.LeftHand_R : gun.LeftHand_L;
    ik->rightHandObj = rightShoulder ? gun.RightHand_R : gun.RightHand_L;
}

void WeaponControl::placeGunInHand(WeaponInfo& gun, const Stance& s) {
    GameObject& g = gun.gameObject();
    const float dt = engine().time().deltaTime;
    // Slot 0 uses the pistol's placements for a pistol; everything else the long gun's.
    const bool pistolPose = CurrentSlot == 0 && gun.weaponType == WeaponType::Pistol;
    // Aiming is tested first and returns, so it overrides cover and firing. BlockedAim therefore
    // affects placement only while aiming. A pistol snaps to its aim place, while long guns and
    // blocked aims glide there.
    if (s.aiming) {
        setGrips(gun, s.rhs);
        if (BlockedAim)
            placeSmoothed(g, s.rhs ? BlockedPos.get() : BlockedPosLHS.get(), 14, dt);
        else if (pistolPose)
            placeAtOnce(g, s.rhs ? PistolPlaceAimRHS.get() : PistolPlaceAimLHS.get());
        else
            placeSmoothed(g, s.rhs ? RiflePlaceAimRHS.get() : RiflePlaceAimLHS.get(), 14, dt);
        return;
    }
    // Long guns have no cover place of their own and use the hip place instead.
    GameObject* coverPlace = pistolPose ? PistolPlaceCover.get() : RiflePlaceHip.get();
    if (!s.inCover && !s.firing) {
        if (pistolPose) {
            // The pistol at the hip is held in the right hand only.
            if (IKControl* ik = IK_Script.get()) {
                ik->rightHandObj = gun.RightHand_R;
                // Clearing the target matters because a grip set by an earlier stance would
                // otherwise remain on the IK component.
                ik->leftHandObj.reset();
            }
            placeAtOnce(g, PistolPlaceHip.get());
        } else {
            setGrips(gun, true);
            placeAtOnce(g, RiflePlaceHip.get());
        }
    } else if (s.inCover && !s.firing) {
        setGrips(gun, true);
        placeSmoothed(g, coverPlace, 15, dt);
    } else if (s.inCover && s.firing) {
        setGrips(gun, s.rhs);
        // Until firing is allowed the gun keeps gliding to its cover place; once it is, the gun
        // snaps to the blind-fire place of the current shoulder.
        if (!s.allowFire)
            placeSmoothed(g, coverPlace, 15, dt);
        else if (s.rhs)
            placeAtOnce(g, pistolPose ? PistolPlaceBlindFire.get() : RiflePlaceBlindFire.get());
        else
            placeAtOnce(g, pistolPose ? PistolPlaceBlindFireLHS.get() : RiflePlaceBlindFireLHS.get());
    }
    // Firing out of cover without aiming: the gun stays where it is.
}

void WeaponControl::describeState(StateOut& out) const {
    out.add("CurrentSlot", CurrentSlot);
    out.add("CurrentGun", CurrentGun ? CurrentGun->gameObject().name() : "");
    out.add("HolsterGun", HolsterGun ? HolsterGun->gameObject().name() : "");
    out.add("Pistol", Pistol ? Pistol->name() : "");
    out.add("Rifle", Rifle ? Rifle->name() : "");
    out.add("BlockedAim", BlockedAim);
    out.add("damage", damage);
    // A value different from CurrentSlot means a switch that the next onUpdate will carry out.
    out.add("m_nowSlot", m_nowSlot);
    // The animator values the guns read ("FireFree" gates a shot, "BZWep" and "ParkourState" put
    // the gun in the hand) and the one they write ("RIFLE": a pistol on the holster).
    out.add("FireFree", animatorFloat(fireFreeIndex_));
    out.add("BZWep", animatorFloat(bzWepIndex_));
    out.add("ParkourState", animatorFloat(parkourIndex_));
    const Animator* a = anim.get();
    out.add("RIFLE", a && rifleIndex_ >= 0 && a->getBool(rifleIndex_));
}

}  // namespace sl
