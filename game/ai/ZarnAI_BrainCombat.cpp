// The brain's fight: whether it aims and fires, the shots released while the animator's shooting
// layer is in the gun's shooting state, and the gun kept in the hand.
#include "game/ai/ZarnAI_Brain.h"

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
#include "game/combat/ImpactTags.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/SurfaceType.h"
#include "game/combat/WeaponInfo.h"

#include <string>

namespace sl {
namespace {

// Index of the animator layer whose current state FireDetect compares with the shooting state's
// name.
constexpr int kShootingLayer = 2;

// The flash has to be the muzzle's first child; without one nothing plays.
void playMuzzleFlash(GameObject& bulletspawn) {
    Transform* flash = bulletspawn.transform().child(0);
    if (!flash) return;
    // The flash's few particle systems sit on its object and its direct children.
    if (ParticleSystem* p = flash->gameObject().getComponent<ParticleSystem>()) p->play();
    for (Transform* c : flash->children())
        if (ParticleSystem* p = c->gameObject().getComponent<ParticleSystem>()) p->play();
}

}  // namespace

// Sets the aim and fire flags, runs the fire check, then puts the gun into the hand. The flags
// release no shot themselves: AIAnimStates passes them to the animator, and FireDetect acts on the
// state the animator is in. Without a Gun nothing here changes.
void ZarnAI_Brain::AggresiveTasks() {
    if (!Gun) return;
    if (GameObject* target = Target.get()) {
        aimMode = true;
        const float sqrDistance = (transform().position() - target->transform().position()).sqrMagnitude();
        Animator* a = anim.get();
        // Both sides are squared, which spares a root. With ShootingRange 40, a target 50 away
        // (2500 against 1600) gets m_isAttackOnPos whatever hasTarget says; at 30, a non-zero
        // "BZWep" holds fire, and otherwise the sight's permission decides.
        if (sqrDistance >= ShootingRange * ShootingRange) fireMode = m_isAttackOnPos;
        else if (a && bzWepParam_ >= 0 && a->getFloat(bzWepParam_) != 0.0f) fireMode = false;
        else fireMode = hasTarget;
    } else {
        fireMode = false;
        aimMode = false;
    }
    // Runs without a target too, so recoil still settles after the fight.
    FireDetect(GunIsRifle ? "Shoot Rifle" : "Shoot Pistol");

    GameObject* hand = HandPosition.get();
    if (!hand) return;
    Transform& gun = Gun->transform();
    if (gun.parent() != &hand->transform()) gun.setParent(&hand->transform(), true);
    if (gun.position() != hand->transform().position()) {
        gun.setRotation(hand->transform().rotation());
        gun.setPosition(hand->transform().position());
    }
}

void ZarnAI_Brain::FireDetect(std::string_view StateName) {
    WeaponInfo* gun = weapon_.get();
    Animator* a = anim.get();
    if (!gun || !a) return;
    const AnimatorStateInfo state = a->currentState(kShootingLayer);
    stateInfo = state.name;
    const float dt = engine().time().deltaTime;
    if (state.isName(StateName)) {
        // The callback captures locals by reference, so it is valid only during this call.
        gun->pullTrigger(engine().time().time, dt, m_audioVfx.get(), [&] { Shoot(*gun); });
    } else {
        gun->XRotation = 0;
        gun->YRotation = 0;
    }
    gun->settleRecoil(dt);
}

// Resolves one shot with a single ray; the flash plays first, so a miss shows it too. A struck car
// takes its damage and the code carries on. A victim not tagged "AI" ends the shot there, while
// anything else gets a push, if its body is dynamic, and an impact effect.
void ZarnAI_Brain::Shoot(WeaponInfo& gun) {
    GameObject* muzzle = gun.bulletspawn.get();
    if (!muzzle) return;
    playMuzzleFlash(*muzzle);
    PhysicsWorld* physics = engine().system<PhysicsWorld>();
    if (!physics) return;
    RayHit hit;
    if (!physics->castRay(muzzle->transform().position(), muzzle->transform().forward(), kUnlimitedDistance,
                          Triggers::Include, hit))
        return;
    GameObject* struck = hit.gameObject();
    if (!struck) return;
    ObjectPolling* pool = ObjectPolling::SharedInstance.get();

    if (CarHealth* car = struck->getComponent<CarHealth>()) {
        damage = gun.Damage;  // vehicles take the gun's full damage
        car->Takedamage(damage);
    }
    Hitmark* mark = struck->getComponent<Hitmark>();
    Health* victim = mark ? mark->HealthScript.get() : nullptr;
    if (victim && victim->gameObject().tag() != "AI") {
        if (&victim->gameObject() == &gameObject()) return;
        // Without a pool or a pooled object only the blood is missing; the damage below still
        // applies.
        if (GameObject* blood = pool ? pool->GetPooledObject(bloodPoolTag()) : nullptr) {
            blood->transform().setPositionAndRotation(hit.point, transform().rotation());
            blood->setActive(true);
        }
        if (victim->alive) {
            damage = gun.Damage * DamageMultiplier;
            // The hit box's DamageMultiplier is added, not multiplied: Damage 20 at 0.5 with a hit
            // box value of 5 takes 15, while `damage` keeps 10.
            victim->Takedamage(damage + mark->DamageMultiplier);
        }
        return;
    }

    // Anything else, another soldier's hit box included: enemies never hurt each other.
    if (RigidBody* body = hit.rigidBody.get(); body && !body->isKinematic())
        body->applyForce((struck->transform().position() - transform().position()).normalized() * 500.0f);
    if (GameObject* impact = pool ? pool->GetPooledObject(impactPoolTag(struck->getComponent<SurfaceType>())) : nullptr) {
        impact->setActive(true);
        // The small lift along the normal keeps the effect from flickering against the surface,
        // and its forward axis points away from it.
        impact->transform().setPositionAndRotation(hit.point + hit.normal * 0.01f, Quaternion::lookRotation(hit.normal));
    }
}

}  // namespace sl
