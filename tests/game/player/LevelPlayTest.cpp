// A play script on "Level-Factory": walk to the crate ahead with the virtual axes, take cover,
// leave it, step out past its end, walk to the low barrier and vault it. The scene dumps show the
// player's position and state at each stop.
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
#include "game/combat/Health.h"
#include "game/level/GameManager.h"
#include "game/player/DefaultBindings.h"
#include "game/profile/GameConfig.h"
#include "game/profile/GameSetting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace sl;

namespace {

// The five scene dumps are the stops the test reads, in order: at the start, at the crate, in
// cover, out of cover and past the barrier. TakeCover is tapped twice, first to enter and then to
// leave. The stick is still held forward when the f key is tapped and for 1.5 s after, which
// carries the vault through. Adding, removing or moving a dump shifts the indices in the test.
constexpr const char* kScript = R"(
wait-until-scene Level-Factory 10
wait 7s
dump scene
axis Vertical 1
wait 2.5s
axis Vertical 0
wait 0.5s
dump scene
button TakeCover tap
wait 1s
dump scene
button TakeCover tap
wait 0.5s
dump scene
axis Horizontal -1
wait 2s
axis Horizontal 0
axis Vertical 1
wait 3.8s
key f tap
wait 1.5s
axis Vertical 0
wait 1s
dump scene
quit 0
)";

// What one dump says of the player: his world position and the state of his components, keyed by
// component name.
struct Stop {
    Vector3 position;
    nlohmann::json state;
};

class LevelPlayTest : public ::testing::Test {
protected:
    // The store and the assets are handed to the engine by pointer. Members are destroyed in
    // reverse order, so declaring both before the engine keeps them alive until it is gone.
    MemoryPreferenceStore store;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    Engine engine;
    std::ostringstream out, err;
    // Points into the system the engine owns, so it is usable only as long as the engine is.
    ScriptRunner* runner = nullptr;

    void SetUp() override {
        Log::resetCounters();
        // A fixed seed makes the engine's random choices repeat from run to run.
        engine.random().seed(7);
        engine.setService<TextAssets>(&assets);
        engine.setService<PreferenceStore>(&store);
        runner = &engine.addSystem(std::make_unique<ScriptRunner>(parseScript(kScript, "factory.script"), out, err));
        engine.addSystem(std::make_unique<InputSystem>(defaultBindings()));
        engine.addSystem(std::make_unique<UiSystem>());
        engine.addSystem(std::make_unique<PhysicsWorld>());
        engine.addSystem(std::make_unique<Navigation>());  // the wave's soldiers walk the baked mesh
        engine.addSystem(std::make_unique<AnimationSystem>());
        registerGameScenes(engine);
        GameSetting& profile = createProfileObject(engine);
        engine.step(1.0f / 60);
        // The level choice is written before loadScene, so it is in place when the scene is built.
        profile.m_Name_Level_Select = "Level-Factory";
        profile.m_Number_Levels = 1;
        profile.m_Type_LevelGame = GameLevel::Easy;
        engine.loadScene("Level-Factory");
    }

    // Plays the whole script first and only then reads the dumps back from its output. The limit
    // of 2400 frames is 40 s of game time against about 20 s of waits in the script, so a script
    // that gets stuck ends the loop and fails the finished check in the test.
    std::vector<Stop> run() {
        for (int frame = 0; frame < 60 * 40 && !runner->finished(); ++frame) {
            engine.step(1.0f / 60);
            // There is no level instance until the scene has loaded, and the player may not be
            // active yet, so both are looked up again in each frame.
            if (GameManager* level = GameManager::Instance.get())
                if (GameObject* player = level->m_targetPlayer.get(); player && player->activeInHierarchy()) {
                    player->getComponent<Health>()->Invincible = true;  // the wave's enemies may shoot
                }
        }
        std::vector<Stop> stops;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            const auto j = nlohmann::json::parse(line);
            // The output holds one JSON object per line; those without a "dump" of "scene" are
            // passed over.
            if (j.value("dump", "") != "scene") continue;
            // A dump in which the player does not appear adds no stop, so the test's count of five
            // also proves that he was there each time.
            for (const auto& o : j["objects"])
                if (o["path"] == "Character_Sol_1") {
                    const auto& p = o["position"];
                    stops.push_back({{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}, o["state"]});
                }
        }
        return stops;
    }
};

}  // namespace

TEST_F(LevelPlayTest, WalkToACrateTakeCoverLeaveItAndVaultTheBarrier) {
    const std::vector<Stop> stops = run();
    ASSERT_TRUE(runner->finished());
    EXPECT_EQ(runner->exitCode(), 0) << err.str();
    // Has to stop the test on a mismatch, because the next line indexes all five stops.
    ASSERT_EQ(stops.size(), 5u) << "the player is active from the first dump on";
    const Stop &start = stops[0], &atCrate = stops[1], &inCover = stops[2], &leftCover = stops[3], &vaulted = stops[4];

    EXPECT_NEAR(start.position.z, -28.0f, 0.05f) << "at a start point";
    // The crate before each start point spans z -23.6 .. -22.4; the capsule stops at its face.
    EXPECT_NEAR(atCrate.position.x, start.position.x, 0.6f) << "walked straight ahead";
    // The crate's face is at z -23.6 and the position is the middle of the capsule, so he halts
    // somewhat short of the face; the two bounds leave 0.7 m for that.
    EXPECT_GT(atCrate.position.z, -24.3f);
    EXPECT_LT(atCrate.position.z, -23.6f) << "stopped by the crate";

    EXPECT_TRUE(inCover.state["CoverSystemControl"]["Cover"].get<bool>());
    EXPECT_TRUE(inCover.state["CoverSystemControl"]["CloseCall"].get<bool>());
    EXPECT_FALSE(inCover.state["CoverSystemControl"]["CoverFull"].get<bool>()) << "a crate is low cover";
    EXPECT_EQ(inCover.state["AnimStates"]["state"], "CoverLow") << "crouched behind it";
    // Taking cover changes the pose but hardly the place.
    EXPECT_LT((inCover.position - atCrate.position).magnitude(), 0.3f);

    EXPECT_FALSE(leftCover.state["CoverSystemControl"]["Cover"].get<bool>());
    EXPECT_FALSE(leftCover.state["AnimStates"]["InCover"].get<bool>());

    // The barrier's near face is at z -18.7 and its far face at -18.3.
    EXPECT_GT(vaulted.position.z, -18.0f) << "over the barrier";
    EXPECT_NEAR(vaulted.position.y, 0.0f, 0.05f) << "and back on the ground";
    // Facing +Z, a Horizontal of -1 walks him toward negative x. A straight walk would have run
    // into the crate again.
    EXPECT_LT(vaulted.position.x, start.position.x - 1.6f) << "having stepped out past the crate's end first";
    EXPECT_EQ(Log::errorCount(), 0u);
}
