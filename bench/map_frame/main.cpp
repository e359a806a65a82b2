// bench_map_frame: each of the game's maps in a 1280 x 720 window during a fight with ten enemies,
// as the game runs it (profile on a memory store, the level's systems): the frame times, the
// navigation bake (and the load again with the mesh from the disk cache) and the map's load, from
// the switch to the map to its first frame. Runs under a virtual display with Mesa's software
// rasteriser on two threads, pinned to two cores. Each map runs in a process of its own.
//
//   bench_map_frame [--map NAME]... [--preset low|medium|high] [--frames N] [--view player|above]
//                   [--screenshot FILE] [--cores A B] [--no-pin]
#include "MapFight.h"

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
#include "engine/app/AppWindow.h"
#include "engine/ui/Ui.h"
#include "game/profile/GameSetting.h"
#include "tests/engine/render/VirtualDisplay.h"

#include <CLI/CLI.hpp>

#include "bench/support/BenchStats.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

using namespace sl;

using sl::benchtools::percentile;
using sl::benchtools::pinToTwoCores;

namespace {

// The metric names use the map's name with its dashes as underscores.
std::string metricName(std::string map) {
    for (char& c : map)
        if (c == '-') c = '_';
    return map;
}

struct Options {
    std::vector<std::string> maps;
    std::string preset = "medium", view = "player", screenshot;
    int frames = 600;
    std::vector<int> cores{0, 1};
    bool pin = true;
};

int runOneMap(const Options& opt) {
    const std::string& map = opt.maps.front();
    if (opt.pin && !pinToTwoCores(opt.cores[0], opt.cores[1]))
        std::fprintf(stderr, "warning: cannot pin to cores %d and %d\n", opt.cores[0], opt.cores[1]);
    if (!test::VirtualDisplay::get().ready()) {
        std::fprintf(stderr, "%s\n", test::VirtualDisplay::get().problem().c_str());
        return 1;
    }
    // A fresh cache, so that the first load bakes the mesh and the second reads it back.
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("stormline_map_frame_" + std::to_string(getpid()));
    std::filesystem::remove_all(cache);

    MemoryPreferenceStore store;
    TextAssets assets(TextAssets::defaultSearchDirs({}));  // the assets linked next to the program
    int code = 0;
    MapFight* fight = nullptr;
    {
        Engine engine;
        engine.random().seed(7);
        engine.setService<TextAssets>(&assets);
        engine.setService<PreferenceStore>(&store);
        engine.addSystem(std::make_unique<InputSystem>());
        UiOptions ui;
        ui.assetDirs = assets.searchDirs();
        engine.addSystem(std::make_unique<UiSystem>(ui));
        engine.addSystem(std::make_unique<PhysicsWorld>());
        NavigationSettings navigation;
        navigation.cacheDirectory = cache;
        engine.addSystem(std::make_unique<Navigation>(navigation));
        engine.addSystem(std::make_unique<AnimationSystem>());
        registerGameScenes(engine);
        GameSetting& profile = createProfileObject(engine);
        engine.step(1.0f / 60.0f);
        chooseLevelAsTheMenuWould(profile, map, 1, GameLevel::Normal);

        GameObject& driver = engine.createObject("MapFight");
        driver.keepAcrossScenes();
        fight = &driver.addComponent<MapFight>();
        fight->map = map;
        fight->view = opt.view == "above" ? MapFight::View::Above : MapFight::View::Player;
        fight->frames = std::max(1, opt.frames);
        fight->screenshot = opt.screenshot;

        WindowOptions window;
        window.width = 1280;
        window.height = 720;
        window.vsync = false;
        window.graphicsPreset = opt.preset;
        code = runWindowed(engine, window);
        if (!fight->failure.empty()) {
            std::fprintf(stderr, "%s: %s\n", map.c_str(), fight->failure.c_str());
            code = 1;
        }
        if (code == 0) {
            const std::string m = metricName(map);
            std::printf("%s: %d enemies, %zu frames, preset %s, view %s, LP_NUM_THREADS=2%s\n", map.c_str(), fight->enemies,
                        fight->millis.size(), opt.preset.c_str(), opt.view.c_str(), opt.pin ? ", two cores" : "");
            std::printf("%s: per frame (medians) %d renderers and body pieces drawn, %d static batches, %d particles, %d UI quads\n",
                        map.c_str(), percentile(fight->visible, 0.5), percentile(fight->batches, 0.5),
                        percentile(fight->particles, 0.5), percentile(fight->uiQuads, 0.5));
            std::printf("%s: navigation bake %s, then %s\n", map.c_str(), fight->bakeSource.c_str(),
                        fight->cachedBakeSource.c_str());
            std::printf("map_frame_%s_median_ms %.2f ms\n", m.c_str(), percentile(fight->millis, 0.5));
            std::printf("map_frame_%s_p99_ms %.2f ms\n", m.c_str(), percentile(fight->millis, 0.99));
            std::printf("map_frame_%s_draw_calls_median %d calls\n", m.c_str(), percentile(fight->drawCalls, 0.5));
            std::printf("map_frame_%s_triangles_median %d triangles\n", m.c_str(), percentile(fight->triangles, 0.5));
            std::printf("map_frame_%s_nav_bake_ms %.1f ms\n", m.c_str(), fight->bakeMs);
            std::printf("map_frame_%s_nav_bake_cached_ms %.1f ms\n", m.c_str(), fight->cachedBakeMs);
            std::printf("map_frame_%s_load_ms %.1f ms\n", m.c_str(), fight->loadMs);
            std::printf("map_frame_%s_load_cached_ms %.1f ms\n", m.c_str(), fight->cachedLoadMs);
        }
    }
    std::filesystem::remove_all(cache);
    return code;
}

// Runs this program again for one map, with the same options.
int runChild(const char* self, const Options& opt, const std::string& map) {
    std::vector<std::string> args{self, "--map", map, "--preset", opt.preset, "--frames", std::to_string(opt.frames),
                                  "--view", opt.view, "--cores", std::to_string(opt.cores[0]), std::to_string(opt.cores[1])};
    if (!opt.pin) args.push_back("--no-pin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App cli{"Map benchmark: each real map in a 1280x720 window during a fight with ten enemies"};
    cli.add_option("--map", opt.maps, "map (scene) to run; default: Level-Factory, Level_Factory_2 and Desert");
    cli.add_option("--preset", opt.preset, "graphics preset: low, medium or high");
    cli.add_option("--frames", opt.frames, "frames of the fight to measure (after 120 warm-up frames)");
    cli.add_option("--view", opt.view, "player (the camera over his shoulder) or above (high over the map)");
    cli.add_option("--screenshot", opt.screenshot, "write the last measured frame as a PNG (one map only)");
    cli.add_option("--cores", opt.cores, "the two cores to pin to (default 0 1)")->expected(2);
    cli.add_flag("!--no-pin", opt.pin, "do not pin to two cores");
    CLI11_PARSE(cli, argc, argv);
    Log::init({}, Log::Level::Warn);
    // A two-core machine: two rasteriser threads, set before the graphics driver starts.
    setenv("LP_NUM_THREADS", "2", 1);

    if (opt.maps.size() == 1) return runOneMap(opt);
    if (!opt.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot needs one --map\n");
        return 2;
    }
    if (opt.maps.empty()) opt.maps = {"Level-Factory", "Level_Factory_2", "Desert"};
    int failed = 0;
    for (const std::string& map : opt.maps) {
        std::fflush(stdout);
        if (runChild(argv[0], opt, map) != 0) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
