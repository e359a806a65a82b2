/*
 * Builds a small headless world with a floor, a camera on a holder and one active player, and
 * gives tests short helpers to drive it. SetUp registers the services and systems before it
 * creates objects, then runs one frame, so a test starts with a player who has been updated once.
 * Input helpers only change the state of a virtual axis, button or key; nothing reacts until a
 * frame is stepped, and the value stays until it is changed again. Fixtures that override SetUp
 * call this one first, because their own set-up uses the engine and the player.
 */
#pragma once
// The player template on a floor, headless at 60 frames per second, with a camera holder the test
// turns by hand (the camera's parent, as in the level) and the desktop bindings.
#include "content/levels/Characters.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Palette.h"
#include "game/combat/Health.h"
#include "game/combat/WeaponControl.h"
#include "game/player/AnimStates.h"
#include "game/player/AudioControl.h"
#include "game/player/CharacterHieght.h"
#include "game/player/CompassDirectioninf.h"
#include "game/player/CoverSystemControl.h"
#include "game/player/DefaultBindings.h"
#include "game/player/InputControl.h"
#include "game/player/LadderControl.h"
#include "game/player/Limiter.h"
#include "game/player/ParkourDetecter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sl::testing {

class PlayerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    // The audio device and the assets are given to the engine by pointer. They are declared ahead
    // of it so that they are destroyed after it.
    NullAudioDevice audioDevice;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    Engine engine;
    Palette palette;
    // This and the pointers below refer to things the engine owns; none of them is to be deleted
    // here.
    InputSystem* input = nullptr;
    PhysicsWorld* physics = nullptr;
    GameObject* holder = nullptr;  // the camera's parent: its forward is where the camera looks
    Camera* camera = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        Log::resetCounters();
        engine.setService<AudioDevice>(&audioDevice);
        engine.setService<TextAssets>(&assets);
        input = &engine.addSystem(std::make_unique<InputSystem>(defaultBindings()));
        physics = &engine.addSystem(std::make_unique<PhysicsWorld>());
        engine.addSystem(std::make_unique<AnimationSystem>());
        engine.addSystem(std::make_unique<AudioSystem>());
        // One grey for all four swatches: the tests check behaviour, not colours.
        for (const char* swatch : {"skin", "gear", "gun", "soldier"}) palette.setSwatch(swatch, Rgba::hex(0x808080));
        GameObject& floor = engine.createObject("Floor");
        // One metre thick and centred at -0.5, the floor has its top at y 0, so the player's
        // height reads directly as height above the ground.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>(Vector3{60, 1, 60});
        GameObject& rig = engine.createObject("CameraRig");
        holder = &engine.createObject("Holder", &rig.transform());
        holder->transform().setPosition({0, 1.6f, -3});
        camera = &engine.createObject("Main Camera", &holder->transform()).addComponent<Camera>();
        camera->isMain = true;
        player = &createPlayerCharacter(engine, "Player", palette, "soldier", PlayerSceneLinks{&rig, camera});
        player->setActive(true);
        step();
    }

    void step(int frames = 1) { engine.runFrames(frames, kDt); }
    void seconds(float s) { engine.runSeconds(s, kDt); }
    // The camera looks along this yaw (degrees, 0 = +Z), level.
    void lookYaw(float degrees) { holder->transform().setRotation(Quaternion::euler(0, degrees, 0)); }
    // Wrapped to the range around zero, so that a yaw of 359 degrees reads as -1 and can be
    // compared with 0 by a plain tolerance.
    float playerYaw() const { return mathf::wrapAngle180(player->transform().eulerAngles().y); }

    // The component has to be on the player object itself, since the result is dereferenced at
    // once; the animator is looked up through the children instead.
    template <typename T>
    T& part() { return *player->getComponent<T>(); }
    AnimStates& states() { return part<AnimStates>(); }
    InputControl& inputControl() { return part<InputControl>(); }
    CoverSystemControl& cover() { return part<CoverSystemControl>(); }
    Animator& animator() { return *player->getComponentInChildren<Animator>(); }
    // No profile, so no loadout: hands the controller the first two of the guns it carries, both
    // in their holsters, with `slot` in hand after a frame.
    WeaponControl& holdTwoGuns(int slot) {
        WeaponControl& guns = part<WeaponControl>();
        if (guns.m_list_Guns.size() < 2) {
            // Records a failure without stopping the test, since an assertion that returns cannot
            // be used in a function with a result. The controller is then left unchanged.
            ADD_FAILURE() << "the player carries " << guns.m_list_Guns.size() << " guns, not two";
            return guns;
        }
        guns.Pistol = guns.m_list_Guns[0];
        guns.Rifle = guns.m_list_Guns[1];
        guns.Pistol->setActive(true);
        guns.Rifle->setActive(true);
        // Slot 0 is the pistol and slot 1 the rifle. The frame after it lets the controller take
        // up the slot before the caller looks at the current gun.
        guns.CurrentSlot = slot;
        step();
        return guns;
    }

    // Used again and again with the same name, so registering also serves to find an axis that
    // already exists.
    void axis(const char* name, float value) { input->registerAxis(name).update(value); }
    void button(const char* name, bool down) {
        VirtualButton& b = input->registerButton(name);
        down ? b.press() : b.release();
    }
    void key(const char* name, bool down) { input->injectKey(name, down); }

    // Takes the centre and the full size, not half extents. It runs no frame, so callers step
    // before they rely on the box being noticed.
    GameObject& box(const char* name, Vector3 centre, Vector3 size, const char* tag = "Untagged") {
        GameObject& b = engine.createObject(name);
        b.transform().setPosition(centre);
        b.addComponent<BoxCollider>(size);
        b.setTag(tag);
        return b;
    }
};

}  // namespace sl::testing
