/*
 * Gives tests a live level to feed with input and read back. SetUp() prepares only the directory
 * and the error counter; a test calls openLevel() itself, and until then engine, input, ui and
 * profile are null and the helpers below cannot be used. Afterwards a test injects through input,
 * calls step(), and reads the result from rig() or widget().
 */
#pragma once
// "Level-Factory" run headless with its touch controls, as the game builds it: the profile on a
// memory store, the touch layout file in a fresh temporary directory, 60 frames per second. A play
// script can drive it (the runner goes first, as in the game).
#include "content/scenes/GameScenes.h"
#include "content/scenes/ProfileObject.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/script/Script.h"
#include "engine/ui/Ui.h"
#include "game/camera/CameraRig.h"
#include "game/camera/TouchLayout.h"
#include "game/level/GameManager.h"
#include "game/profile/GameConfig.h"
#include "game/profile/GameSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace sl::testing {

class LevelTouchTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    MemoryPreferenceStore store;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    std::filesystem::path dir;
    TouchLayoutFile layoutFile;
    std::unique_ptr<Engine> engine;
    std::ostringstream scriptOut, scriptErrors;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    GameSetting* profile = nullptr;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("stormline-touch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run under the same name may have left, so the layout file does
        // not exist when the test begins.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        layoutFile.path = dir / "touch_layout.json";
        Log::resetCounters();
    }
    void TearDown() override {
        // The engine goes before the members it was given pointers or references to. The script
        // streams need this most: they are declared after engine and would otherwise be destroyed
        // first.
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    // Makes the game's engine (with a play script when given) and opens the level.
    void openLevel(const std::string& script = {}) {
        // A second call replaces the engine, so pointers taken from the earlier level are no
        // longer valid. The store and the script streams carry over: a preference written before
        // the call is there for the new profile, and old script output stays until the test clears
        // it.
        engine = std::make_unique<Engine>();
        engine->random().seed(7);
        engine->setService<TextAssets>(&assets);
        engine->setService<PreferenceStore>(&store);
        engine->setService<TouchLayoutFile>(&layoutFile);
        if (!script.empty())
            engine->addSystem(std::make_unique<ScriptRunner>(parseScript(script, "test.script"), scriptOut, scriptErrors));
        input = &engine->addSystem(std::make_unique<InputSystem>());
        ui = &engine->addSystem(std::make_unique<UiSystem>());
        engine->addSystem(std::make_unique<PhysicsWorld>());
        engine->addSystem(std::make_unique<Navigation>());  // the soldiers walk the baked mesh
        engine->addSystem(std::make_unique<AnimationSystem>());
        registerGameScenes(*engine);
        profile = &createProfileObject(*engine);
        engine->step(kDt);
        profile->m_Name_Level_Select = "Level-Factory";
        profile->m_Number_Levels = 1;
        // A failed assertion returns from this function only; the calling test carries on.
        ASSERT_TRUE(engine->loadScene("Level-Factory"));
        engine->step(kDt);
        engine->step(kDt);
    }
    CameraRig& rig() { return *GameManager::Instance->m_CameraRig; }
    GameObject* widget(std::string_view canvas, std::string_view name) {
        GameObject* root = engine->findObject(canvas);
        Transform* t = root ? root->transform().findDescendant(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // A missing widget is recorded as a failure and yields {0, 0}, so the test goes on with that
    // point instead of dereferencing null.
    Vector2 centreOf(std::string_view canvas, std::string_view name) {
        GameObject* o = widget(canvas, name);
        RectTransform* r = o ? o->getComponent<RectTransform>() : nullptr;
        if (!r) {
            ADD_FAILURE() << "no widget " << name;
            return {};
        }
        const UiRect s = r->screenRect();
        return {s.x + s.width * 0.5f, s.y + s.height * 0.5f};
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->step(kDt);
    }
};

}  // namespace sl::testing
