/*
 * Drives scene changes through Engine and text lookup through TextAssets. Scenes are registered as
 * named builder functions; a load request is recorded and takes effect during a later step, so the
 * tests step the engine before looking at the result. Handles and lookups by name then show what
 * was destroyed and what survived. The asset test works on a real directory under the system's
 * temporary path.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace sl;

namespace {
void registerScenes(Engine& e) {
    // The builder uses the engine it is handed, so it needs no capture that could outlive its
    // target.
    e.registerScene("Menu", [](Engine& en) { en.createObject("MenuCanvas"); });
    e.registerScene("Level", [](Engine& en) { en.createObject("Player").setTag("Player"); });
}
}  // namespace

TEST(Scenes, LoadReplacesTheOpenSceneAndKeepsSurvivors) {
    Engine e;
    registerScenes(e);
    ASSERT_TRUE(e.loadScene("Menu"));
    e.step(1.0f / 60);
    EXPECT_EQ(e.activeSceneName(), "Menu");
    GameObject& profile = e.createObject("Profile");
    GameObject& profileChild = e.createObject("Tables", &profile.transform());
    // Called on the root alone, after the child is attached; the child is checked below to be kept
    // with it.
    profile.keepAcrossScenes();
    Ref<GameObject> menuCanvas(e.findObject("MenuCanvas"));
    ASSERT_TRUE(menuCanvas);

    e.loadScene("Level");
    EXPECT_EQ(e.activeSceneName(), "Menu") << "the change happens at the end of the frame";
    e.step(1.0f / 60);
    EXPECT_EQ(e.activeSceneName(), "Level");
    EXPECT_FALSE(menuCanvas);
    EXPECT_NE(e.findObject("Profile"), nullptr);
    EXPECT_NE(e.findObject("Tables"), nullptr);
    EXPECT_TRUE(profileChild.keptAcrossScenes());
    EXPECT_NE(e.findWithTag("Player"), nullptr);
    // An unknown name is refused at once, and the following step shows that no change was left
    // pending.
    EXPECT_FALSE(e.loadScene("Nowhere"));
    e.step(1.0f / 60);
    EXPECT_EQ(e.activeSceneName(), "Level");
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    Engine e;
    registerScenes(e);
    e.loadScene("Menu");
    e.step(1.0f / 60);
    auto op = e.loadSceneAsync("Level");
    // Set before a frame runs; otherwise the load could activate during the first of them.
    op->allowSceneActivation = false;
    e.runFrames(10);
    // Ten frames are far more than the switch needs, so the progress is held here and not merely
    // passing by.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(e.activeSceneName(), "Menu");
    op->allowSceneActivation = true;
    e.step(1.0f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(e.activeSceneName(), "Level");
    // An unknown name still yields an operation object, with failed set, so a caller can read it
    // without a null check.
    EXPECT_TRUE(e.loadSceneAsync("Nowhere")->failed);
}

TEST(TextAssets, LoadsByNameAndReportsMissing) {
    // The process id keeps test processes that run side by side out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("sl-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "text");
    std::ofstream(dir / "text" / "Solider.txt") << "Name,Price|Sol_1,0";
    TextAssets assets({dir});
    auto text = assets.load("Solider");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "Name,Price|Sol_1,0");
    // Reset after the successful load, so the count of 1 belongs to the missing asset.
    Log::resetCounters();
    EXPECT_FALSE(assets.load("Missing").has_value());
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_NE(Log::recentProblems().back().find("Missing"), std::string::npos);
    EXPECT_FALSE(assets.load("../etc/passwd").has_value()) << "names are not paths";
    std::filesystem::remove_all(dir);
}
