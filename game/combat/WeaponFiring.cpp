// The firing half of the player's weapon controller: the fire check, one instant-hit shot with its
// hit rules, the recoil and the magazine refill between levels.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/CarHealth.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/ImpactTags.h"
#include "game/combat/SurfaceType.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"

#include <string>

namespace sl {
namespace {

constexpr float kPushForce = 500.0f;       // on a loose body that a shot hits
constexpr float kImpactLift = 0.01f;       // the impact effect sits this far off the surface
constexpr float kFireFreeThreshold = 0.5f;

GameObject* pooled(const std::string& tag) {
    ObjectPolling* pool = ObjectPolling::SharedInstance.get();
    return pool ? pool->GetPooledObject(tag) : nullptr;
}

}  // namespace

void WeaponControl::FireDetect() {
    WeaponInfo* gun = CurrentGun.get();
    if (!gun) return;
    const float dt = engine().time().deltaTime;
    if (animatorFloat(fireFreeIndex_) > kFireFreeThreshold) {
        gun->pullTrigger(engine().time().time, dt, m_AudioVfx.get(), [&] { firing(*gun); });
    } else {
        gun->XRotation = 0;
        gun->YRotation = 0;
    }
    gun->settleRecoil(dt);
}

void WeaponControl::firing(WeaponInfo& gun) {
    GameObject* muzzle = gun.bulletspawn.get();
    if (!muzzle) return;
    // The muzzle flash: every particle system under the muzzle's first child.
    if (Transform* flash = muzzle->transform().child(0)) {
        flashScratch_.clear();
        flash->gameObject().getComponentsInChildren<ParticleSystem>(flashScratch_, true);
        for (ParticleSystem* p : flashScratch_) p->play();
    }
    if (!physics_) physics_ = engine().system<PhysicsWorld>();
    if (!physics_) return;
    RayHit hit;
    if (!physics_->castRay(muzzle->transform().position(), muzzle->transform().forward(), kUnlimitedDistance,
                           Triggers::Include, hit))
        return;
    GameObject* struck = hit.gameObject();
    if (!struck) return;
    if (CarHealth* vehicle = struck->getComponent<CarHealth>()) {
        damage = gun.Damage;
        vehicle->Takedamage(damage);
    }
    if (Hitmark* mark = struck->getComponent<Hitmark>()) {
        Health* victim = mark->HealthScript.get();
        if (!victim || &victim->gameObject() == &gameObject()) return;  // our own hit boxes
        if (GameObject* blood = pooled(bloodPoolTag())) {
            blood->transform().setPositionAndRotation(hit.point, transform().rotation());
            blood->setActive(true);
        }
        if (victim->alive) {
            damage = gun.Damage;
            victim->Takedamage(damage + mark->DamageMultiplier);
            if (victim->health <= 1.0f && GotAKill) GotAKill();
        }
        return;  // characters bleed; no impact effect
    }
    if (RigidBody* body = hit.rigidBody.get(); body && !body->isKinematic()) {
        // Away from the shooter, not along the shot.
        const Vector3 away = (struck->transform().position() - transform().position()).normalized();
        body->applyForce(away * kPushForce, ForceKind::Continuous);
    }
    if (GameObject* impact = pooled(impactPoolTag(struck->getComponent<SurfaceType>()))) {
        // Placed before it is switched on, so that it plays where it lands.
        impact->transform().setPositionAndRotation(hit.point + hit.normal * kImpactLift,
                                                   Quaternion::lookRotation(hit.normal));
        impact->setActive(true);
    }
}

void WeaponControl::GunRecoil() {
    WeaponInfo* gun = CurrentGun.get();
    if (!gun) return;
    const Vector3 kick{-gun->currentRecoilZPos, 0, 0};
    for (const Ref<GameObject>* place : {&RiflePlaceAimLHS, &RiflePlaceAimRHS, &PistolPlaceAimLHS, &PistolPlaceAimRHS,
                                         &RiflePlaceBlindFireLHS, &RiflePlaceBlindFire, &PistolPlaceBlindFireLHS,
                                         &PistolPlaceBlindFire})
        if (GameObject* p = place->get()) p->transform().setLocalPosition(kick);
}

void WeaponControl::Func_Reset_Ammor() {
    if (WeaponInfo* gun = CurrentGun.get()) gun->megazine = 99;
    if (WeaponInfo* gun = HolsterGun.get()) gun->megazine = 99;
}

}  // namespace sl
