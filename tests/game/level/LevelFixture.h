/*
 * Builds a fresh engine for each test, with its services held in memory, and gives the test short
 * ways into the running scene. SetUp creates the profile; openLevel then writes the choice into
 * it, loads the map and steps until GameManager::Instance can be used by level(), waves() and
 * dialogs(). waitForWave and killActiveEnemies move play forward by stepping the engine.
 */
#pragma once
// A level scene run headless: the profile as the menu makes it (on a memory store), then a map
// opened at a level and difficulty, stepped at 60 frames per second.
#include "content/scenes/GameScenes.h"
#include "content/scenes/ProfileObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/ui/Ui.h"
#include "game/combat/Health.h"
#include "game/combat/ObjectPolling.h"
#include "game/level/AIMng.h"
#include "game/level/DialogCanvas.h"
#include "game/level/GameManager.h"
#include "game/profile/GameConfig.h"
#include "game/profile/GameSetting.h"
#include "tests/support/ManualAdNetwork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace sl::testing {

class LevelTest : public ::testing::Test {
protected:
    // The services are declared before the engine, which is handed their addresses, so they are
    // destroyed after it.
    MemoryPreferenceStore store;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    ManualAdNetwork ads;
    Engine engine;
    GameSetting* profile = nullptr;

    void SetUp() override {
        // The error count is then this test's own. A derived fixture may replace assets before it
        // calls this SetUp, since only the address is passed on below.
        Log::resetCounters();
        engine.random().seed(7);
        engine.setService<TextAssets>(&assets);
        engine.setService<PreferenceStore>(&store);
        engine.setService<AdNetwork>(&ads);
        engine.addSystem(std::make_unique<InputSystem>());
        engine.addSystem(std::make_unique<UiSystem>());
        engine.addSystem(std::make_unique<PhysicsWorld>());
        engine.addSystem(std::make_unique<Navigation>());  // the soldiers walk the baked mesh
        engine.addSystem(std::make_unique<AnimationSystem>());
        registerGameScenes(engine);
        profile = &createProfileObject(engine);
        engine.step(kDt);
    }

    static constexpr float kDt = 1.0f / 60.0f;

    // A failed ASSERT in here leaves only this helper, and the calling test goes on.
    void openLevel(int level, GameLevel difficulty, const char* map = "Level-Factory") {
        profile->m_Name_Level_Select = map;
        profile->m_Number_Levels = level;
        profile->m_Type_LevelGame = difficulty;
        ASSERT_TRUE(engine.loadScene(map));
        // The first step makes the loaded scene the active one; the second gives its objects
        // another frame before the test looks at them.
        engine.step(kDt);
        ASSERT_EQ(engine.activeSceneName(), map);
        engine.step(kDt);
    }
    GameManager& level() { return *GameManager::Instance; }
    AIMng& waves() { return *level().m_AIMng; }
    DialogCanvas& dialogs() { return *level().m_Dialog_Canvas; }

    // Steps until `done` or the time runs out; false on time out.
    template <typename Pred>
    bool runUntil(Pred done, float seconds) {
        // The condition is tested before each step, so one that already holds costs no time, and
        // once more after the last step. Ten seconds is about 600 steps.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            engine.step(kDt);
        }
        return done();
    }
    std::vector<GameObject*> activeEnemies() {
        std::vector<GameObject*> out;
        engine.findAllWithTag("AI", out);
        return out;
    }
    // Plays the banners until a wave is out.
    void waitForWave() {
        // Waits for the counter to rise from its present value, so a call made while a wave is out
        // waits for the next one.
        const int before = waves().m_Now_Number_Wave;
        ASSERT_TRUE(runUntil([&] { return waves().m_Now_Number_Wave > before; }, 10)) << "no wave came";
        engine.step(kDt);
    }
    void killActiveEnemies() {
        // Dead enemies stay active until they go back to the pool, so only living ones are hit.
        for (GameObject* e : activeEnemies())
            if (Health* h = e->getComponent<Health>(); h && h->alive) h->Takedamage(10000);
        // Gives the deaths a frame to take effect before the caller reads anything.
        engine.step(kDt);
    }
    std::string text(GameObject* root, std::string_view name);
};

}  // namespace sl::testing
