#pragma once
// One gun, the player's or an enemy's: what it is (kind, damage, rate of fire, recoil, grips, sounds,
// muzzle) and its live state (rounds, spare magazines, next allowed shot, recoil offset). It runs its
// own reload cycle every frame and turns its aiming transform toward what its holder aims at every
// physics step. Firing decides when a shot happens; it spends a round and pushes recoil in here.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/ui/UiTypes.h"

#include <memory>

namespace sl {

class AudioClip;
class GameObject;

enum class WeaponType { Rifle = 0, Pistol = 1 };

class WeaponInfo : public Component {
public:
    WeaponType weaponType = WeaponType::Rifle;
    UiSprite m_Sprite_Image;                // icon on the level screen
    Ref<GameObject> LeftHand_R, RightHand_R;  // hand grips, camera over the right shoulder
    Ref<GameObject> LeftHand_L, RightHand_L;  // and over the left shoulder
    Ref<GameObject> GunUser;                // who holds it: the player's root, or an enemy's model
    float Damage = 10.0f;                   // of one bullet
    Ref<GameObject> bulletspawn;            // the muzzle; its first child holds the flash
    Ref<GameObject> BulletSpawner;          // the aiming transform, parent of the muzzle
    int AmmoLeft = 30;                      // rounds in the magazine
    int Totalammo = 30;                     // magazine capacity
    int megazine = 3;                       // spare magazines
    std::shared_ptr<const AudioClip> gunShot;
    std::shared_ptr<const AudioClip> EmptyShot;
    float nextFire = 0.0f;                  // game time before which no shot is taken
    float fireRate = 0.7f;                  // seconds between shots
    float recoilAmount = 0.05f;
    float recoilRecoverTime = 0.1f;
    float currentRecoilZPos = 0.0f, currentRecoilZPosV = 0.0f;
    float MaxSpray = 0.0f;
    float XRotation = 0.0f, YRotation = 0.0f;  // spray accumulators
    bool m_isChange = false;                // the gun has a pose of its own while reloading
    Vector3 m_ChangeTransform, m_ChangeRotation;
    Ref<GameObject> m_GunObject;            // the model moved into the reload pose

protected:
    bool Setreload = false;
    Vector3 crosshairPoint;
    Ref<GameObject> last_PersonAimed;
    Vector3 m_startTransform, m_startRotation;
};

}  // namespace sl
