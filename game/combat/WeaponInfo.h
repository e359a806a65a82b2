#pragma once
// One gun, the player's or an enemy's: what it is (kind, damage, rate of fire, recoil, grips, sounds,
// muzzle) and its live state (rounds, spare magazines, next allowed shot, recoil offset). It runs its
// own reload cycle every frame and turns its aiming transform toward what its holder aims at every
// physics step. Firing decides when a shot happens; it spends a round and pushes recoil in here.
//
// The holder is told apart by what GunUser carries: the player's root carries the weapon controller
// (only the gun in hand reloads, a partly used magazine only on "Reload", the aim follows the camera);
// anything else is an enemy's model (its brain is found above it; an empty magazine reloads itself).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/ui/UiTypes.h"

#include <memory>

namespace sl {

class Animator;
class AnimStates;
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class PhysicsWorld;
class WeaponControl;
class ZarnAI_Brain;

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
    // Played on the holder's audio source when a reload starts (may be empty).
    std::shared_ptr<const AudioClip> m_ReloadSound;

    static constexpr float kPistolReloadSeconds = 1.5f;
    static constexpr float kRifleReloadSeconds = 2.0f;
    static constexpr float kEnemyReloadSeconds = 2.0f;
    static constexpr float kReloadPoseDelay = 0.2f;  // SetPosition after a reload starts
    static constexpr float kCameraRayHeadStart = 3.0f;  // keeps the player's own body out of the aim ray

    // Completes a reload: a full magazine for one spare magazine (what was left is discarded).
    void Reload();
    // The model into its reload pose.
    void SetPosition();
    // Starts a reload at once, whatever the magazine holds (2 s; for controls bound to it).
    void ReloadFunction();
    // Seven spare magazines (set, not added).
    void Restock();
    // One step of the spray accumulators (each shot calls it).
    void BulletSpray();
    // One pull of the trigger, the player's or an enemy's, once the holder's own gate is open: before
    // `nextFire` nothing happens; an empty magazine clicks; a loaded one fires through `shoot`,
    // kicks back, sprays and spends a round. The holder settles the recoil every frame after it.
    template <typename Shoot>
    void pullTrigger(float now, float deltaTime, AudioSource* audio, Shoot&& shoot);
    // The recoil eases back toward zero over `recoilRecoverTime`.
    void settleRecoil(float deltaTime) {
        currentRecoilZPos = mathf::smoothDamp(currentRecoilZPos, 0.0f, currentRecoilZPosV, recoilRecoverTime, deltaTime);
    }

    // From a reload's start until the magazine is in. (The permission alone does not say it: a
    // partly used magazine raises it again on the next frame.)
    bool reloading() const { return isInvoking("Reload"); }
    const Vector3& aimPoint() const { return crosshairPoint; }

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onFixedStep() override;
    void describeState(StateOut& out) const override;

protected:
    bool Setreload = false;
    Vector3 crosshairPoint;
    Ref<GameObject> last_PersonAimed;
    Vector3 m_startTransform, m_startRotation;

private:
    // What the holder carries, found again whenever GunUser changes.
    struct Holder {
        Ref<GameObject> user;
        Ref<WeaponControl> controller;  // set only for the player
        Ref<AnimStates> states;
        Ref<Animator> anim;
        Ref<AudioSource> audio;
        Ref<ZarnAI_Brain> brain;        // set only for an enemy
        int bzWep = -1, reloadTrigger = -1;  // animator parameter indices
    };
    Holder& holder();
    bool isPlayerGun();
    float holderWeaponAction();
    void startReload(float seconds, bool enemy);
    void playerReloadCheck();
    void enemyReloadCheck();
    void aimAtScreenCentre();
    void showAimedHealthBar(bool on);

    Holder holder_;
    Ref<Camera> camera_;
    PhysicsWorld* physics_ = nullptr;
};

template <typename Shoot>
void WeaponInfo::pullTrigger(float now, float deltaTime, AudioSource* audio, Shoot&& shoot) {
    if (now <= nextFire) return;
    if (AmmoLeft <= 0) {
        settleRecoil(deltaTime);
        nextFire = now + fireRate;
        if (audio && EmptyShot) audio->playOneShot(EmptyShot);
        return;
    }
    shoot();
    currentRecoilZPos -= recoilAmount;
    BulletSpray();
    nextFire = now + fireRate;
    if (audio && gunShot) audio->playOneShot(gunShot);
    AmmoLeft -= 1;
}

}  // namespace sl
