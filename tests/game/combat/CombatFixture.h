/*
 * Builds the small scenes that the combat tests shoot in and steps the engine by hand. SetUp adds
 * input and physics first; a test then calls makePlayer, makeEnemy or wall, steps once or more so
 * that components start, and reads the results through the returned pointers. Bodies are hit
 * through child trigger boxes whose Hitmark leads to the owner's Health, while walls carry a solid
 * collider. The engine owns the objects, so the pointers in Player and Enemy hold for as long as
 * their objects are not destroyed.
 */
#pragma once
// Guns on a bare stage, run headless: a player root with its weapon controller, state record and an
// animator whose parameters the test sets by hand (no animation system runs, so nothing overwrites
// them), enemies with hit boxes, and a physics world for the rays.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/ai/AIGUI.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/player/AnimStates.h"
#include "game/player/IKControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace sl::testing {

class CombatTest : public ::testing::Test {
protected:
    Engine engine;
    InputSystem* input = nullptr;
    PhysicsWorld* physics = nullptr;

    void SetUp() override {
        Log::resetCounters();
        // A fixed seed makes the engine's random draws the same on each run, so checks on values
        // such as recoil are repeatable.
        engine.random().seed(3);
        input = &engine.addSystem(std::make_unique<InputSystem>());
        physics = &engine.addSystem(std::make_unique<PhysicsWorld>());
    }

    // The animator parameters the guns read and write, on two layers.
    static std::shared_ptr<const AnimatorController> controller() {
        // Both statics are built on the first call and shared by all animators in the test
        // program. The clip library is declared before the parsed controller and therefore
        // outlives it.
        static ClipLibrary clips;
        static auto parsed = AnimatorController::parse(
            R"({"controller": "Guns", "parameters": [
                 {"name": "BZWep", "kind": "float"}, {"name": "FireFree", "kind": "float"},
                 {"name": "ParkourState", "kind": "float"}, {"name": "RIFLE", "kind": "bool"},
                 {"name": "Reload", "kind": "trigger"}, {"name": "SwitchWeapon", "kind": "trigger"}],
               "layers": [{"name": "Base", "states": [{"name": "Idle"}]},
                          {"name": "Upper", "weight": 0, "states": [{"name": "Idle"}]}]})",
            "guns-test.json", clips);
        return parsed;
    }

    struct Player {
        GameObject* root;
        WeaponControl* guns;
        AnimStates* states;
        Animator* anim;
        IKControl* ik;
        Health* health;
    };

    // A player facing +Z at `at`, with hit boxes and the weapon controller (guns added by the test
    // before the first frame, through `equip`).
    template <typename Equip>
    Player makePlayer(Equip equip, const Vector3& at = {0, 0, 0}) {
        // The batch stays open until equip has run, so guns and slots are in place before the
        // player's components see a frame.
        engine.beginBatch();
        GameObject& root = engine.createObject("Player");
        root.setTag("Player");
        root.transform().setPosition(at);
        Health& health = root.addComponent<Health>();
        // Marks this Health as the player's; makeEnemy leaves the flag alone.
        health.m_player = true;
        AnimStates& states = root.addComponent<AnimStates>();
        GameObject& body = engine.createObject("Body", &root.transform());
        Animator& anim = body.addComponent<Animator>();
        anim.setController(controller());
        IKControl& ik = body.addComponent<IKControl>();
        root.addComponent<AudioSource>();
        // A box 2 high centred at height 1 covers the body from the ground to 2, and 0.6 wide
        // means 0.3 to each side of the root.
        hitBox(root, health, {0, 1, 0}, {0.6f, 2, 0.6f}, 0);
        WeaponControl& guns = root.addComponent<WeaponControl>();
        // The audio source must already be on the root, since it is looked up here.
        guns.m_AudioVfx = root.getComponent<AudioSource>();
        equip(root, guns);
        engine.endBatch();
        return {&root, &guns, &states, &anim, &ik, &health};
    }

    // A gun object under `parent` with its aiming transform and muzzle facing +Z.
    WeaponInfo& makeGun(GameObject& parent, const char* name, WeaponType type) {
        GameObject& g = engine.createObject(name, &parent.transform());
        WeaponInfo& w = g.addComponent<WeaponInfo>();
        w.weaponType = type;
        // The chain is gun, BulletSpawner, bulletspawn, Flash. Flash has to stay the first child
        // of the muzzle, because the muzzle flash test fetches it with child(0).
        GameObject& spawner = engine.createObject("BulletSpawner", &g.transform());
        GameObject& muzzle = engine.createObject("bulletspawn", &spawner.transform());
        engine.createObject("Flash", &muzzle.transform());
        w.BulletSpawner = &spawner;
        w.bulletspawn = &muzzle;
        // The parent becomes the gun's user, which lets the gun turn with the aim; a test that
        // wants a fixed muzzle clears this.
        w.GunUser = &parent;
        return w;
    }

    // The bonus is added to the gun's damage despite the name of the field it goes into: a gun of
    // 25 on a box with 40 takes 65. The Health may sit on another object than the box, and here it
    // belongs to the owner.
    GameObject& hitBox(GameObject& owner, Health& health, const Vector3& centre, const Vector3& size, float bonus) {
        GameObject& box = engine.createObject("HitBox", &owner.transform());
        box.addComponent<BoxCollider>(size, centre).setTrigger(true);
        Hitmark& mark = box.addComponent<Hitmark>();
        mark.HealthScript = &health;
        mark.DamageMultiplier = bonus;
        return box;
    }

    // An enemy root at `at` with a health bar, a body model and one hit box.
    struct Enemy {
        GameObject* root;
        Health* health;
        AIGUI* bar;
        ZarnAI_Brain* brain;
        GameObject* model;
    };
    // Hit points are set before the first frame, so the enemy comes into play with the value the
    // test asked for.
    Enemy makeEnemy(const Vector3& at, float hitPoints = 100, float bonus = 0) {
        engine.beginBatch();
        GameObject& root = engine.createObject("Enemy");
        root.setTag("AI");
        root.transform().setPosition(at);
        Health& health = root.addComponent<Health>();
        health.health = hitPoints;
        AIGUI& bar = root.addComponent<AIGUI>();
        ZarnAI_Brain& brain = root.addComponent<ZarnAI_Brain>();
        GameObject& model = engine.createObject("Model", &root.transform());
        model.addComponent<Animator>().setController(controller());
        // The brain's Player field is given the enemy's own model, not the player being fought.
        brain.Player = &model;
        hitBox(root, health, {0, 1, 0}, {0.6f, 2, 0.6f}, bonus);
        engine.endBatch();
        return {&root, &health, &bar, &brain, &model};
    }

    // The size is split evenly around the centre, so a wall 1 deep at z 8.5 has its near face at z
    // 8.
    GameObject& wall(const Vector3& centre, const Vector3& size) {
        GameObject& w = engine.createObject("Wall");
        w.transform().setPosition(centre);
        w.addComponent<BoxCollider>(size);
        return w;
    }

    Camera& camera(const Vector3& at, const Vector3& lookAt) {
        GameObject& c = engine.createObject("Main Camera");
        c.transform().setPosition(at);
        c.transform().lookAt(lookAt);
        Camera& cam = c.addComponent<Camera>();
        cam.isMain = true;
        return cam;
    }

    void pressButton(const char* name) { input->registerButton(name).press(); }
    void releaseButton(const char* name) { input->registerButton(name).release(); }

    // Each frame gets the full dt, so 5 frames of 0.04 cover 0.2 seconds.
    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(dt);
    }
};

}  // namespace sl::testing
