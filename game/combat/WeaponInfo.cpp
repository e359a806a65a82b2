/*
 * Runs a gun's reload cycle each frame and turns its aiming transform at each physics step. Both
 * jobs start from holder(), which works out who carries the gun and so picks the player's branch
 * or the enemy's. A reload has two halves: startReload plays the animation and sound and schedules
 * Reload by name, and Reload later fills the magazine and puts the model back. Setreload links
 * them: it is raised while rounds remain and dropped when a reload starts, so an empty gun does
 * not start a second one while the first is pending.
 */
#include "game/combat/WeaponInfo.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/ai/AIGUI.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"
#include "game/combat/WeaponControl.h"
#include "game/player/AnimStates.h"
#include "game/player/GlobalVars.h"

namespace sl {

void WeaponInfo::onCreate() {
    // The names must match those given to invoke in startReload; reloading() also asks for
    // "Reload" by name.
    bindCall("Reload", [this] { Reload(); });
    bindCall("SetPosition", [this] { SetPosition(); });
}

void WeaponInfo::onFirstFrame() {
    // The rest pose is taken here once, before any reload moves the model, and Reload puts it
    // back. Turning m_isChange on after this frame would make Reload restore a pose that was not
    // captured.
    if (m_isChange)
        if (GameObject* model = m_GunObject.get()) {
            m_startTransform = model->transform().localPosition();
            m_startRotation = model->transform().localEulerAngles();
        }
}

// Looks the holder's components up only when GunUser differs from the cached user, so calling it
// several times a frame is cheap. The reference is to the one cached record, which a change of
// GunUser rewrites in place.
WeaponInfo::Holder& WeaponInfo::holder() {
    GameObject* user = GunUser.get();
    if (user == holder_.user.get()) return holder_;  // a Ref: a destroyed holder never matches
    // The whole record is cleared first, so nothing of the former holder, animator indices
    // included, survives a change of hands.
    holder_ = Holder{};
    holder_.user = user;
    if (!user) return holder_;
    holder_.controller = user->getComponent<WeaponControl>();
    holder_.states = user->getComponent<AnimStates>();
    holder_.audio = user->getComponent<AudioSource>();
    // The brain is sought only when there is no controller, so the two are not set together; later
    // code tells player from enemy by that.
    if (!holder_.controller) holder_.brain = user->getComponentInParent<ZarnAI_Brain>();
    Animator* anim = holder_.controller ? holder_.controller->anim.get() : nullptr;
    if (!anim) anim = user->getComponentInChildren<Animator>(true);
    holder_.anim = anim;
    if (anim) {
        holder_.bzWep = anim->parameterIndex("BZWep");
        holder_.reloadTrigger = anim->parameterIndex("Reload");
    }
    return holder_;
}

bool WeaponInfo::isPlayerGun() { return holder().controller.get() != nullptr; }

// The holder's "BZWep": above zero while a reload or a gun switch plays.
float WeaponInfo::holderWeaponAction() {
    Holder& h = holder();
    Animator* anim = h.anim.get();
    // Without an animator or the parameter this reads 0, which lets a reload go ahead.
    return anim && h.bzWep >= 0 ? anim->getFloat(h.bzWep) : 0.0f;
}

void WeaponInfo::onUpdate() {
    if (!GunUser) return;
    if (isPlayerGun())
        playerReloadCheck();
    else
        enemyReloadCheck();
}

// Call it only after isPlayerGun() returned true, since the controller is used without a null
// check. An empty magazine passes straight on to the last checks; a partly used one needs the
// button first.
void WeaponInfo::playerReloadCheck() {
    WeaponControl* controller = holder().controller.get();
    if (controller->CurrentGun.get() != this) return;  // the holstered gun never reloads
    // For an empty gun this stays false from startReload until Reload has filled the magazine,
    // which holds off a restart during the wait.
    if (AmmoLeft > 0) Setreload = true;
    if (megazine <= 0) return;
    if (AmmoLeft > 0) {
        // A partly used magazine only on request.
        InputSystem* input = engine().system<InputSystem>();
        if (!input || !input->buttonPressed("Reload")) return;
    }
    if (AmmoLeft == Totalammo) return;
    if (holderWeaponAction() >= 0.05f) return;
    if (!Setreload) return;
    startReload(weaponType == WeaponType::Pistol ? kPistolReloadSeconds : kRifleReloadSeconds, false);
}

void WeaponInfo::enemyReloadCheck() {
    if (AmmoLeft > 0) Setreload = true;
    // Enemies never reload a partly used magazine.
    if (megazine > 0 && AmmoLeft <= 0 && AmmoLeft != Totalammo && holderWeaponAction() < 0.05f && Setreload)
        startReload(kEnemyReloadSeconds, true);
}

// Ammunition is untouched here; it changes when the scheduled Reload runs. The pose change comes
// after 0.2 s, so `seconds` has to be longer, or Reload would restore the model before SetPosition
// moves it.
void WeaponInfo::startReload(float seconds, bool enemy) {
    Holder& h = holder();
    if (m_isChange) invoke("SetPosition", kReloadPoseDelay);
    if (Animator* anim = h.anim.get()) {
        if (h.reloadTrigger >= 0) anim->setTrigger(h.reloadTrigger);
        // Layer 1 exists only when the animator has at least two layers.
        if (enemy && anim->layerCount() > 1) anim->setLayerWeight(1, 1.0f);
    }
    if (AudioSource* audio = h.audio.get(); audio && m_ReloadSound) audio->playOneShot(m_ReloadSound);
    Setreload = false;
    invoke("Reload", seconds);
    if (!enemy)
        if (AnimStates* states = h.states.get()) {
            // Firing stays barred until Reload raises this again.
            states->allowFire = false;
            states->Aggressive = true;
        }
}

void WeaponInfo::ReloadFunction() {
    if (!GunUser) return;
    startReload(kRifleReloadSeconds, false);
}

// With 12 of 30 rounds left and 3 spare magazines, this leaves 30 rounds and 2 spares. The holder
// is looked up anew, so the permission to fire goes to whoever holds the gun when the reload ends.
void WeaponInfo::Reload() {
    AmmoLeft = Totalammo;
    megazine -= 1;
    Holder& h = holder();
    if (!h.brain)
        if (AnimStates* states = h.states.get()) states->allowFire = true;
    if (m_isChange)
        if (GameObject* model = m_GunObject.get()) {
            model->transform().setLocalPosition(m_startTransform);
            model->transform().setLocalEulerAngles(m_startRotation);
        }
}

void WeaponInfo::SetPosition() {
    if (GameObject* model = m_GunObject.get()) {
        model->transform().setLocalPosition(m_ChangeTransform);
        model->transform().setLocalEulerAngles(m_ChangeRotation);
    }
}

void WeaponInfo::Restock() { megazine = 7; }

// Each axis moves by a random amount centred on zero, five times wider for an enemy. With MaxSpray
// 2, a draw of 0.75 adds 0.5 for the player and 2.5 for an enemy. The sums grow shot by shot until
// FireDetect zeroes them.
void WeaponInfo::BulletSpray() {
    const float amplitude = holder().brain ? 5.0f * MaxSpray : MaxSpray;
    Random& random = engine().random();
    XRotation += (random.value() - 0.5f) * amplitude;
    YRotation += (random.value() - 0.5f) * amplitude;
}

void WeaponInfo::onFixedStep() {
    if (!GunUser) return;
    Holder& h = holder();
    if (h.controller) {
        aimAtScreenCentre();
        return;
    }
    ZarnAI_Brain* brain = h.brain.get();
    GameObject* target = brain ? brain->Target.get() : nullptr;
    // Aims one unit above the target's origin. Without a target the aiming transform keeps its
    // last direction.
    if (GameObject* spawner = BulletSpawner.get(); spawner && target)
        spawner->transform().lookAt(target->transform().position() + Vector3::up());
}

// Finds the point under the middle of the view and turns the aiming transform to it. The muzzle
// hangs below that transform, so the shot in WeaponControl::firing heads for this point although
// it does not start at the camera.
void WeaponInfo::aimAtScreenCentre() {
    if (!camera_) {
        // The camera named by the holder's GlobalVars wins over the scene's main camera. The
        // choice is kept until the reference goes empty.
        GlobalVars* vars = GunUser->getComponent<GlobalVars>();
        camera_ = vars && vars->Mcamera ? vars->Mcamera.get() : Camera::findMain(engine());
    }
    if (!physics_) physics_ = engine().system<PhysicsWorld>();
    Camera* camera = camera_.get();
    if (!camera || !physics_) return;
    const Vector3 forward = camera->transform().forward();
    const Vector3 origin = camera->transform().position() + forward * kCameraRayHeadStart;
    RayHit hit;
    bool aimingAtEnemy = false;
    if (!physics_->castRay(origin, forward, kUnlimitedDistance, Triggers::Include, hit)) {
        // Measured from the shifted origin, so the point lies 103 units from the camera.
        crosshairPoint = origin + forward * 100.0f;
    } else if (Hitmark* mark = hit.gameObject() ? hit.gameObject()->getComponent<Hitmark>() : nullptr) {
        Health* owner = mark->HealthScript.get();
        if (!owner) {
            crosshairPoint = hit.point;  // a hit box that names no character is plain geometry
        } else if (&owner->gameObject() != GunUser.get()) {
            crosshairPoint = hit.point;
            if (owner->getComponent<AIGUI>()) {
                last_PersonAimed = &owner->gameObject();
                aimingAtEnemy = true;
            }
        }
        // One of the holder's own hit boxes: the aim point stays where it was.
    } else {
        crosshairPoint = hit.point;
    }
    // When the aim leaves an enemy, last_PersonAimed still names it, which is how its bar gets
    // switched off.
    showAimedHealthBar(aimingAtEnemy);
    if (GameObject* spawner = BulletSpawner.get()) spawner->transform().lookAt(crosshairPoint);
}

void WeaponInfo::showAimedHealthBar(bool on) {
    if (GameObject* aimed = last_PersonAimed.get())
        if (AIGUI* bar = aimed->getComponent<AIGUI>()) bar->TurnONGUI = on;
}

void WeaponInfo::describeState(StateOut& out) const {
    out.add("weaponType", weaponType == WeaponType::Pistol ? "Pistol" : "Rifle");
    out.add("GunUser", GunUser ? GunUser->name() : "");
    out.add("AmmoLeft", AmmoLeft);
    out.add("Totalammo", Totalammo);
    out.add("megazine", megazine);
    out.add("Setreload", Setreload);
    out.add("reloading", reloading());
    out.add("Damage", Damage);
    out.add("fireRate", fireRate);
    out.add("nextFire", nextFire);
    out.add("recoilAmount", recoilAmount);
    out.add("recoilRecoverTime", recoilRecoverTime);
    out.add("currentRecoilZPos", currentRecoilZPos);
    out.add("currentRecoilZPosV", currentRecoilZPosV);
    out.add("MaxSpray", MaxSpray);
    out.add("XRotation", XRotation);
    out.add("YRotation", YRotation);
    out.add("crosshairPoint", crosshairPoint);
    out.add("last_PersonAimed", last_PersonAimed ? last_PersonAimed->name() : "");
    out.add("m_isChange", m_isChange);
}

}  // namespace sl
