// stormline: the game's executable. Parses the command line, sets up the data directories,
// logging, the profile store and the engine, then runs the loop (headless or windowed).
#include "app/FrameTimes.h"
#include "app/RunLength.h"
#include "content/menu/MenuArtFile.h"
#include "content/scenes/GameScenes.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "game/camera/TouchLayout.h"
#include "game/player/DefaultBindings.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/PlatformUrlOpener.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/render/AppWindow.h"
#include "engine/render/Render.h"
#include "engine/script/Script.h"
#include "engine/ui/Ui.h"
#include "content/scenes/ProfileObject.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/profile/GameLevel.h"
#include "game/level/DialogCanvas.h"
#include "game/level/GameManager.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/profile/GameSetting.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace {

// Ends a windowed run after a number of frames (--frames / --seconds).
class FrameLimit : public sl::EngineSystem {
public:
    explicit FrameLimit(int frames) : frames_(frames) {}
    void onEndOfFrame(sl::Engine& engine) override {
        if (++seen_ >= frames_) engine.requestQuit(0);
    }

private:
    int frames_;
    int seen_ = 0;
};

// Losing the window's focus pauses a level that is being played (the pause dialog opens).
void pauseLevelOnFocusLoss(sl::Engine& engine, bool focused) {
    if (focused || engine.time().timeScale == 0.0f) return;
    if (sl::GameManager* level = sl::GameManager::Instance.get())
        if (sl::DialogCanvas* dialogs = level->m_Dialog_Canvas.get()) dialogs->Click_Button_Pause();
}

struct Options {
    bool headless = false;
    int frames = 0;
    double seconds = 0;
    std::uint64_t seed = 12345;
    std::string dataDir;
    std::string assetsDir;
    std::string scene = "Start";
    int level = 1;
    int difficulty = 1;
    std::string logLevel = "info";
    bool printProfile = false;
    std::string script;
    std::string dumpOnExit;
    std::string outputDir;
    sl::WindowOptions window;
    bool autoplay = false;
    int levels = 1;
    bool frameStats = false;
};

int printProfile(const sl::DataDirs& dirs) {
    auto opened = sl::SqlitePreferenceStore::open(dirs.data, sl::SqlitePreferenceStore::Mode::ReadOnly);
    if (!opened.ok()) {
        std::fprintf(stderr, "cannot read the profile in %s: %s\n", dirs.data.string().c_str(), opened.message.c_str());
        return 1;
    }
    if (opened.status == sl::SqlitePreferenceStore::OpenStatus::Fresh) {
        std::fprintf(stderr, "there is no profile store in %s (no %s there)\n", dirs.data.string().c_str(),
                     std::string(sl::SqlitePreferenceStore::kFileName).c_str());
        return 1;
    }
    std::cout << sl::preferencesAsJson(*opened.store) << "\n";
    return 0;
}

sl::RunLength checkRunLength(const CLI::App& cli, const Options& opt) {
    sl::RunLengthArgs args;
    if (cli.count("--frames") > 0) args.frames = opt.frames;
    if (cli.count("--seconds") > 0) args.seconds = opt.seconds;
    args.screenshot = !opt.window.screenshotPath.empty();
    args.screenshotFrame = opt.window.screenshotFrame;
    return sl::checkRunLength(args);
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    Options opt;
    CLI::App cli{"Stormline: a third-person cover shooter"};
    cli.add_flag("--headless", opt.headless, "run without a window or audio, with a fixed frame time of 1/60 s");
    cli.add_option("--frames", opt.frames, "stop after this many frames");
    cli.add_option("--seconds", opt.seconds, "stop after this many seconds of game time");
    cli.add_option("--seed", opt.seed, "seed of the random generator");
    cli.add_option("--data-dir", opt.dataDir, "directory of the profile (default: $XDG_DATA_HOME/stormline)");
    cli.add_option("--assets-dir", opt.assetsDir, "look for the game's data files in this directory first");
    cli.add_option("--scene", opt.scene, "scene to open instead of \"Start\" (a level starts as if chosen in the menu)");
    cli.add_option("--level", opt.level, "level number to play when --scene opens a map")->check(CLI::Range(1, 9999));
    cli.add_option("--difficulty", opt.difficulty, "1 easy, 2 normal, 3 hard, when --scene opens a map")
        ->check(CLI::Range(1, 3));
    cli.add_option("--log-level", opt.logLevel, "trace, debug, info, warn, error or off");
    cli.add_flag("--print-profile", opt.printProfile, "print the stored profile as JSON and exit (changes nothing)");
    cli.add_option("--script", opt.script, "run a play script against the game (docs/SCRIPTING.md)");
    cli.add_option("--output-dir", opt.outputDir, "where a play script's screenshots go (default: the current directory)");
    cli.add_option("--dump-on-exit", opt.dumpOnExit, "at exit, print these dumps as JSON lines: ui,profile,scene");
    cli.add_option("--width", opt.window.width, "window width in screen points")->check(CLI::Range(320, 16384));
    cli.add_option("--height", opt.window.height, "window height in screen points")->check(CLI::Range(200, 16384));
    cli.add_flag("--fullscreen", opt.window.fullscreen, "start in desktop fullscreen (F11 or Alt+Enter toggles)");
    cli.add_option("--screenshot", opt.window.screenshotPath, "write a PNG of frame --screenshot-frame, then exit");
    cli.add_option("--screenshot-frame", opt.window.screenshotFrame, "the frame --screenshot writes (default 60)");
    cli.add_option("--graphics", opt.window.graphicsPreset, "graphics preset: low, medium or high")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    cli.add_option("--render-scale", opt.window.renderScale, "draw the 3D scene at this fraction of the window (0.25..1)")
        ->check(CLI::Range(0.25f, 1.0f));
    cli.add_flag("--gles", opt.window.useGles, "draw through OpenGL ES 3.0, as on phones");
    cli.add_flag("--autoplay", opt.autoplay, "the game plays itself (demo mode): the level --scene opens, or --levels levels from the menu");
    cli.add_option("--levels", opt.levels, "with --autoplay from the menu: levels to play, buying between them (default 1)")
        ->check(CLI::Range(1, 100000));
    cli.add_flag("--frame-stats", opt.frameStats, "at exit, print frame times, start-up time and peak memory");
    cli.set_version_flag("--version", "stormline 0.1.0");
    CLI11_PARSE(cli, argc, argv);

    const sl::RunLength runLength = checkRunLength(cli, opt);
    if (!runLength.problem.empty()) {
        std::fprintf(stderr, "%s\n", runLength.problem.c_str());
        return 2;
    }
    sl::Log::Level level;
    if (!sl::Log::parseLevel(opt.logLevel, level)) {
        std::fprintf(stderr, "unknown --log-level '%s' (trace, debug, info, warn, error, off)\n", opt.logLevel.c_str());
        return 2;
    }
    if (!opt.dumpOnExit.empty())
        if (std::string problem = sl::dumpListProblem(opt.dumpOnExit); !problem.empty()) {
            std::fprintf(stderr, "--dump-on-exit: %s\n", problem.c_str());
            return 2;
        }
    sl::Script script;
    if (!opt.script.empty()) {
        script = sl::loadScript(opt.script);
        if (!script.ok()) {
            for (const auto& e : script.errors) std::cerr << sl::formatScriptError(script.source, e) << "\n";
            return 3;
        }
    }
    sl::DataDirs dirs = sl::resolveDataDirs(opt.dataDir);
    if (dirs.data.empty()) {
        std::fprintf(stderr, "no profile directory: %s (use --data-dir)\n", dirs.problem.c_str());
        return 1;
    }
    if (opt.printProfile) {
        sl::Log::init({}, sl::Log::Level::Warn);
        return printProfile(dirs);
    }
    sl::Log::init(dirs.state, level);

    sl::DirectoryStatus dataStatus = sl::ensureDirectory(dirs.data);
    if (!dataStatus.ok) {
        sl::Log::error("{}", dataStatus.message);
        return 1;
    }
    sl::InstanceLockAttempt lock = sl::InstanceLock::acquire(dirs.data);
    if (!lock.lock) {
        sl::Log::error("{}", lock.message);
        return 1;
    }
    auto opened = sl::SqlitePreferenceStore::open(dirs.data);
    if (!opened.ok()) {
        sl::Log::error("cannot open the profile: {}", opened.message);
        return 1;
    }

    sl::TextAssets textAssets(sl::TextAssets::defaultSearchDirs(opt.assetsDir));
    // Sound: the mixer in a window, a device that plays nothing headless (or when there is no audio).
    std::unique_ptr<sl::AudioDevice> audio = opt.headless ? nullptr : sl::openMixerAudioDevice();
    if (!audio) audio = std::make_unique<sl::NullAudioDevice>();
    sl::SoundBank sounds(dirs.cache.empty() ? sl::soundCacheDir() : dirs.cache / "sounds");
    sounds.prepare(*audio);
    sl::MenuArtDisk menuArtDisk{dirs.cache.empty() ? std::filesystem::path{} : dirs.cache / "menu-art"};
    int exitCode = 0;
    {
        sl::Engine engine;
        engine.random().seed(opt.seed);
        engine.setService<sl::TextAssets>(&textAssets);
        engine.setService<sl::PreferenceStore>(opened.store.get());
        engine.setService<sl::AudioDevice>(audio.get());
        engine.setService<sl::SoundBank>(&sounds);
        // Where the player's arrangement of the touch controls is kept.
        sl::TouchLayoutFile touchLayout{dirs.config.empty() ? std::filesystem::path{} : dirs.config / "touch_layout.json"};
        if (!touchLayout.path.empty()) engine.setService<sl::TouchLayoutFile>(&touchLayout);
        engine.setService<sl::MenuArtDisk>(&menuArtDisk);
        sl::PlatformUrlOpener links;
        engine.setService<sl::UrlOpener>(&links);
        // Rewarded ads: the offline network unless the settings switch ads off.
        sl::AdsSettings adsSettings;
        if (!dirs.config.empty()) sl::loadAdsSettings(dirs.config / "ads.json", adsSettings);
        engine.setService<sl::AdsSettings>(&adsSettings);
        std::unique_ptr<sl::LocalAdNetwork> adNetwork;
        if (adsSettings.network == "local") {
            adNetwork = std::make_unique<sl::LocalAdNetwork>(engine, adsSettings);
            engine.setService<sl::AdNetwork>(adNetwork.get());
        }
        // Systems in frame order: the script injects input first, then input, then the UI.
        sl::ScriptRunner* runner =
            opt.script.empty() ? nullptr
                               : &engine.addSystem(std::make_unique<sl::ScriptRunner>(std::move(script), std::cout, std::cerr));
        sl::InputBindings bindings =
            dirs.config.empty() ? sl::defaultBindings() : sl::loadPlayerBindings(dirs.config / "bindings.json");
        engine.addSystem(std::make_unique<sl::InputSystem>(std::move(bindings)));
        sl::UiOptions uiOptions;
        uiOptions.assetDirs = textAssets.searchDirs();  // fonts in the assets first, the system's after
        engine.addSystem(std::make_unique<sl::UiSystem>(uiOptions));
        engine.addSystem(std::make_unique<sl::PhysicsWorld>());
        sl::NavigationSettings navigation;
        if (!dirs.cache.empty()) navigation.cacheDirectory = dirs.cache / "navmesh";
        engine.addSystem(std::make_unique<sl::Navigation>(navigation));
        engine.addSystem(std::make_unique<sl::AnimationSystem>());
        engine.addSystem(std::make_unique<sl::AudioSystem>());
        if (opt.headless) engine.addSystem(std::make_unique<sl::RenderSystem>());  // draws nothing
        sl::registerGameScenes(engine);
        const float dt = 1.0f / 60.0f;
        if (opt.scene != "Start") {
            // Straight into a scene: make the profile as the menu would, let it load, then make the
            // choice of map, level and difficulty the menu would (soldier health included).
            sl::GameSetting& profile = sl::createProfileObject(engine);
            engine.step(dt);
            sl::chooseLevelAsTheMenuWould(profile, opt.scene, opt.level, static_cast<sl::GameLevel>(opt.difficulty));
        }
        if (!engine.loadScene(opt.scene)) return 2;
        sl::FrameTimes* frameStats =
            opt.frameStats ? &engine.addSystem(std::make_unique<sl::FrameTimes>(processStart)) : nullptr;
        if (opt.autoplay) {
            sl::AutoplayOptions autoplay;
            autoplay.fromMenu = opt.scene == "Start";
            autoplay.levels = autoplay.fromMenu ? opt.levels : 1;
            if (!autoplay.fromMenu) autoplay.mapName = opt.scene;
            autoplay.level = opt.level;
            autoplay.difficulty = opt.difficulty;
            engine.addSystem(std::make_unique<sl::AutoplayBot>(engine, autoplay));
        }

        const int frames = runLength.frames;
        if (!opt.headless) {
            if (!opt.window.screenshotPath.empty() && opt.window.screenshotFrame < 1) opt.window.screenshotFrame = 60;
            if (frames > 0) engine.addSystem(std::make_unique<FrameLimit>(frames));
            sl::AudioDevice* device = audio.get();
            opt.window.onFocusChanged = [&engine](bool focused) { pauseLevelOnFocusLoss(engine, focused); };
            opt.window.onAudioMuted = [device](bool muted) {
                sl::GameSetting* profile = sl::GameSetting::Instance.get();
                device->setMasterVolume(muted || (profile && !profile->m_Soud_IsOn) ? 0.0f : 1.0f);
            };
            if (runner && !opt.outputDir.empty()) runner->setOutputDirectory(opt.outputDir);
            if (runner)
                runner->setScreenshotWriter([](const std::string& file, sl::ScriptRunner::ScreenshotDone done) {
                    sl::requestScreenshot(file, std::move(done));
                });
            exitCode = sl::runWindowed(engine, opt.window);
        } else if (runner || opt.autoplay) {
            // A script or the bot runs to its end (or quit); --frames / --seconds still cap it.
            for (int i = 0; !engine.quitRequested() && (frames <= 0 || i < frames); ++i) engine.step(dt);
        } else {
            engine.runFrames(frames > 0 ? frames : 600, dt);
        }
        if (opt.headless) exitCode = engine.exitCode();
        if (!opt.dumpOnExit.empty()) sl::writeDumps(engine, opt.dumpOnExit, std::cout);
        if (frameStats) frameStats->print(std::cout);
    }
    return exitCode;
}
