// Draws each screen of the menu in a real window and writes it as a PNG: the home panel, the gun,
// soldier, level and settings panels, the loading bar, the splash and the story scene. The profile
// is a made-up one held in memory (nothing is written to the player's store).
//
//   menu_screenshots [OUTPUT_DIR [WIDTH HEIGHT]]
// OUTPUT_DIR defaults to docs/screenshots of the source tree, the window to 960 x 540 (small files;
// the layout is the same at every landscape size).
#include "content/menu/MenuScene.h"
#include "content/scenes/ProfileObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/app/AppWindow.h"
#include "engine/ui/Ui.h"
#include "game/ads/AdsController.h"
#include "game/level/SceneLoadingMng.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameConfig.h"
#include "game/profile/GameSetting.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sl;

struct Shot {
    std::string file;
    bool splash = false;                    // the first opening of the run
    std::function<void(Engine&)> prepare;  // presses buttons, runs frames
};

GameObject* named(Engine& engine, const std::string& name) {
    for (const auto& o : engine.objects())
        if (!o->isDestroyed() && o->name() == name) return o.get();
    std::fprintf(stderr, "no object '%s'\n", name.c_str());
    return nullptr;
}

void click(Engine& engine, const std::string& name) {
    if (GameObject* o = named(engine, name))
        if (Button* b = o->getComponent<Button>(); !b || !b->click()) std::fprintf(stderr, "'%s' cannot be pressed\n", name.c_str());
    engine.runFrames(2);
}

// A player some levels in: coins, a bought gun, a second soldier, stars on the factory map.
void fillStore(PreferenceStore& store) {
    store.setInt("RunFirst", 1);
    store.setInt("Money", 2350);
    store.setInt("HealthBox", 3);
    store.setString("Gun", "Pistol2,UZI1,Shotgun0");
    store.setString("Weapon1", "UZI");
    store.setString("Weapon2", "Shotgun");
    store.setString("SolActive", "Sol_1,Sol_2");
    store.setString("Solider", "Sol_2");
    store.setInt("Level-Factory", 7);
    store.setString("Star_Cotain_Level-Factory", "3,3,2,1,2,1");
}

struct Output {
    std::filesystem::path dir;
    int width = 960, height = 540;
};

int takeShot(const Shot& shot, const Output& out, TextAssets& assets) {
    MemoryPreferenceStore store;
    fillStore(store);
    int code = 0;
    {
        Engine engine;
        engine.addSystem(std::make_unique<InputSystem>());
        engine.addSystem(std::make_unique<UiSystem>());
        engine.setService<TextAssets>(&assets);
        engine.setService<PreferenceStore>(&store);
        engine.registerScene("Start", [&shot](Engine& e) {
            GameSetting& profile = createProfileObject(e);
            if (!shot.splash) profile.m_AdsController->count = 1;
            buildMenu(e);
        });
        engine.registerScene("StoryScene", buildStoryScene);
        engine.loadScene("Start");
        engine.runFrames(3);
        if (shot.prepare) shot.prepare(engine);

        WindowOptions options;
        options.title = "Stormline menu";
        options.vsync = false;
        options.width = out.width;
        options.height = out.height;
        options.screenshotPath = (out.dir / shot.file).string();
        options.screenshotFrame = 3;
        code = runWindowed(engine, options);
    }
    std::printf("%s %s\n", code == 0 ? "wrote" : "FAILED", (out.dir / shot.file).string().c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Log::init({}, Log::Level::Warn);
    Output out;
    out.dir = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(STORMLINE_SOURCE_DIR) / "docs" / "screenshots";
    if (argc > 3) {
        out.width = std::atoi(argv[2]);
        out.height = std::atoi(argv[3]);
        if (out.width < 320 || out.height < 200) {
            std::fprintf(stderr, "window size %s x %s is too small (at least 320 x 200)\n", argv[2], argv[3]);
            return 2;
        }
    }
    std::filesystem::create_directories(out.dir);
    TextAssets assets(TextAssets::defaultSearchDirs({}));

    const std::vector<Shot> shots = {
        {"menu_home.png", false, [](Engine& e) { e.runFrames(30); }},
        {"menu_guns.png", false,
         [](Engine& e) {
             click(e, "Button_Guns");
             click(e, "Tile_Rifle");
             e.runFrames(20);
         }},
        {"menu_soldiers.png", false,
         [](Engine& e) {
             click(e, "Button_Soliders");
             click(e, "Tile_Sol_4");
             e.runFrames(20);
         }},
        {"menu_levels.png", false,
         [](Engine& e) {
             click(e, "Button_Play");
             click(e, "Level_3");
         }},
        {"menu_settings.png", false, [](Engine& e) { click(e, "Button_Settings"); }},
        {"menu_loading.png", false,
         [](Engine& e) {
             click(e, "Button_Play");
             if (GameObject* panel = named(e, "Loading_Panel")) panel->setActive(true);
             if (auto* loading = StartCanvas::Instance->getComponent<SceneLoadingMng>()) loading->Func_Change_Scene("Start");
             e.runFrames(30);
         }},
        {"menu_splash.png", true, [](Engine& e) { e.runFrames(10); }},
        {"menu_story.png", false,
         [](Engine& e) {
             e.loadScene("StoryScene");
             e.runFrames(200);
         }},
    };
    int failures = 0;
    for (const Shot& shot : shots) failures += takeShot(shot, out, assets) != 0;
    return failures == 0 ? 0 : 1;
}
