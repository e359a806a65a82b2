#include "content/levels/EnemyParts.h"

#include <string>
#include <vector>

#include "content/rig/HumanoidRig.h"
#include "content/weapons/LevelGuns.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/Primitives.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/AIAnimStates.h"
#include "game/ai/AIGUI.h"
#include "game/ai/AISight.h"
#include "game/ai/TrackerHelper.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/ai/ZarnAI_Manager.h"
#include "game/combat/Health.h"
#include "game/profile/GameCatalog.h"

namespace sl {

void enemyRoot(GameObject& root, ZarnAI_Brain& brain) {
    root.setLayer(Layers::kIgnoreRay);
    NavAgent& agent = root.addComponent<NavAgent>();
    agent.setTurnsToFace(false);  // the brain turns the body model, the root keeps its heading
    agent.setAcceleration(10);
    agent.setSpeed(brain.walkSpeed);
    root.addComponent<CapsuleCollider>(0.35f, 1.8f, Vector3{0, 0.9f, 0});
    root.addComponent<RigidBody>(70.0f, true);
    brain.wanderRadius = 10;
    brain.wanderTimer = 4;
    // The vertical aim angle is measured from straight up: a level target is 90 degrees.
    brain.OffsetY = 90;
    brain.OffsetYcrouch = 90;
    if (Animator* a = brain.Player ? brain.Player->getComponent<Animator>() : nullptr) a->applyRootMotion = false;
}

WeaponInfo& enemyGun(GameObject& root, ZarnAI_Brain& brain, WeaponType kind) {
    Engine& engine = root.engine();
    const bool rifle = kind == WeaponType::Rifle;
    HumanoidRig* rig = brain.Player ? brain.Player->getComponent<HumanoidRig>() : nullptr;
    Transform* hand = rig ? rig->bone(HumanBone::RightHand) : nullptr;

    const std::string name = rifle ? "Rifle" : "Pistol";
    WeaponInfo* built = nullptr;
    GameObject& holder = hand ? hand->gameObject() : root;
    if (const CatalogGun* entry = GameCatalog::of(engine).findGun(name)) {
        built = &buildLevelGun(holder, *entry);
    } else {
        Log::error("enemy soldier: the gun catalogue has no '{}'; the soldier carries a bare gun", name);
        GameObject& bare = engine.createObject(name, &holder.transform());
        built = &bare.addComponent<WeaponInfo>();
        GameObject& spawner = engine.createObject("BulletSpawner", &bare.transform());
        built->BulletSpawner = &spawner;
        built->bulletspawn = &engine.createObject("bulletspawn", &spawner.transform());
        built->weaponType = kind;
    }
    WeaponInfo& w = *built;
    GameObject& gun = w.gameObject();
    // The gun's origin is the grip in the palm; the barrel runs where the body faces in the enemy
    // animator's shooting pose, which is a different direction in the hand's space for each kind.
    GameObject& grip = engine.createObject("Grip", &gun.transform());
    std::vector<Transform*> parts(gun.transform().children().begin(), gun.transform().children().end());
    for (Transform* part : parts)
        if (part != &grip.transform()) part->setParent(&grip.transform(), false);
    grip.transform().setLocalRotation(rifle ? Quaternion::lookRotation({0.09f, -0.665f, -0.741f}, {0.333f, -0.681f, 0.652f})
                                            : Quaternion::lookRotation({0.084f, -0.996f, 0.006f}, {-0.014f, 0.005f, 1.0f}));
    // The gun's own right-hand grip point (over the right shoulder) sits in the palm.
    const Vector3 palm = w.RightHand_R ? w.RightHand_R->transform().localPosition() : Vector3::zero();
    grip.transform().setLocalPosition(-(grip.transform().localRotation() * palm));
    w.megazine = 99;  // a soldier never runs out in a level
    AudioSource& audio = gun.addComponent<AudioSource>();

    brain.Gun = &gun;
    brain.HandPosition = hand ? &hand->gameObject() : nullptr;
    brain.GunIsRifle = rifle;
    brain.m_audioVfx = &audio;
    if (Animator* a = brain.Player ? brain.Player->getComponent<Animator>() : nullptr) a->setBool("Rifle", rifle);
    return w;
}

void enemySight(GameObject& root, ZarnAI_Brain& brain, float range) {
    Engine& engine = root.engine();
    GameObject& sightObject = engine.createObject("Sight", &root.transform());
    sightObject.setLayer(Layers::kIgnoreRay);
    auto& sphere = sightObject.addComponent<SphereCollider>(range);
    sphere.setTrigger(true);
    AISight& sight = sightObject.addComponent<AISight>();
    sight.Actor = brain.Player;
    sight.Zarn_BMain = &brain;
    sight.nav = root.getComponent<NavAgent>();
    GameObject& marker = engine.createObject("TrackerHelper", &root.transform());
    marker.addComponent<TrackerHelper>();
    sight.TrackerHelper = &marker;
}

void enemyBodyParts(GameObject& root, ZarnAI_Brain& brain, Health& health, Palette& palette) {
    Engine& engine = root.engine();
    if (GameObject* body = brain.Player.get()) body->addComponent<AIAnimStates>().UserIP_Script = &brain;

    // The bar faces the camera (its +Z towards it), so its +X end is on the viewer's left: the fill
    // hangs from there and shrinks towards it.
    constexpr float kWidth = 0.8f;
    GameObject& holder = engine.createObject("HeadGUI", &root.transform());
    holder.transform().setLocalPosition({0, 2.15f, 0});
    GameObject& back = engine.createObject("Back", &holder.transform());
    back.addComponent<MeshRenderer>(primitives::box({kWidth + 0.04f, 0.12f, 0.02f}), palette.material("health_back"));
    GameObject& fill = engine.createObject("Fill", &holder.transform());
    fill.transform().setLocalPosition({kWidth * 0.5f, 0, 0.015f});
    GameObject& fillShape = engine.createObject("FillShape", &fill.transform());
    fillShape.transform().setLocalPosition({-kWidth * 0.5f, 0, 0});
    fillShape.addComponent<MeshRenderer>(primitives::box({kWidth, 0.08f, 0.02f}), palette.material("health_fill"));
    holder.setActive(false);  // until the player aims at the soldier
    AIGUI& bar = root.addComponent<AIGUI>();
    bar.HeadGUI = &holder;
    bar.health = &health;
    bar.healthbar.fill = &fill;

    root.addComponent<ZarnAI_Manager>();
}

}  // namespace sl
