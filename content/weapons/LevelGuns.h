#pragma once
// The guns of a level: a low-poly model for every gun of the catalogue, ready for the weapon
// controller or an enemy's hands, and the placements on a soldier's rig where the weapon controller
// puts the gun in hand and the holstered one for every stance.
namespace sl {

class GameObject;
class HumanoidRig;
struct CatalogGun;
class WeaponControl;
class WeaponInfo;

// A gun under `holder`, named after the catalogue gun (the loadout finds it by that name), facing
// the holder's +Z: its model, the aiming transform "BulletSpawner" with the muzzle "bulletspawn" at
// the barrel's end and the muzzle flash "Flash" under it, grips for both shoulders, the icon, the
// shot, empty and reload sounds and the tuning of docs/BALANCE.md. GunUser is the holder.
WeaponInfo& buildLevelGun(GameObject& holder, const CatalogGun& gun);

// Every placement of the weapon controller ("RiflePlaceHip" ... "BlockedPosLHS", "HandPos") on the
// rig's bones, each under a pose object of its own that carries the pose (the placement itself rests
// at its parent's origin, where the recoil moves it).
void buildGunPlacements(HumanoidRig& rig, WeaponControl& control);

// Equips a player character (its rig under `root`): every gun of the catalogue, inactive, in the
// controller's gun list for the loadout to pick from; the placements; the gun sounds' source.
void equipLoadoutGuns(GameObject& root, WeaponControl& control);

}  // namespace sl
