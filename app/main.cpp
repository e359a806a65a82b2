// stormline: the game's executable. Parses the command line, sets up the data directories and
// logging, opens the profile store, adds the engine's services and systems, then runs (headless
// here, in a window through the application host).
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
#include "engine/app/AppWindow.h"
#include "engine/app/AppWindow.h"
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

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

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

// Parse: the command line's options.
void addOptions(CLI::App& cli, Options& opt) {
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
}

// What the checked command line gives the run.
struct CheckedOptions {
    sl::RunLength runLength;
    sl::Log::Level logLevel = sl::Log::Level::Info;
    sl::Script script;
};

// Refuses what cannot run before anything starts: 0, or the exit code (the reason printed).
int checkOptions(const CLI::App& cli, const Options& opt, CheckedOptions& checked) {
    checked.runLength = checkRunLength(cli, opt);
    if (!checked.runLength.problem.empty()) {
        std::fprintf(stderr, "%s\n", checked.runLength.problem.c_str());
        return 2;
    }
    if (!sl::Log::parseLevel(opt.logLevel, checked.logLevel)) {
        std::fprintf(stderr, "unknown --log-level '%s' (trace, debug, info, warn, error, off)\n", opt.logLevel.c_str());
        return 2;
    }
    if (!opt.dumpOnExit.empty())
        if (std::string problem = sl::dumpListProblem(opt.dumpOnExit); !problem.empty()) {
            std::fprintf(stderr, "--dump-on-exit: %s\n", problem.c_str());
            return 2;
        }
    if (!opt.script.empty()) {
        checked.script = sl::loadScript(opt.script);
        if (!checked.script.ok()) {
            for (const auto& e : checked.script.errors) std::cerr << sl::formatScriptError(checked.script.source, e) << "\n";
            return 3;
        }
    }
    return 0;
}

// The profile store, held by this instance alone for as long as the game runs.
struct ProfileStore {
    sl::InstanceLockAttempt lock;
    std::unique_ptr<sl::SqlitePreferenceStore> store;
};

// Store: makes the profile directory, takes the one-instance lock and opens the store (nothing,
// with the reason logged, when one of them fails).
std::optional<ProfileStore> openProfileStore(const sl::DataDirs& dirs) {
    sl::DirectoryStatus dataStatus = sl::ensureDirectory(dirs.data);
    if (!dataStatus.ok) {
        sl::Log::error("{}", dataStatus.message);
        return std::nullopt;
    }
    ProfileStore profile;
    profile.lock = sl::InstanceLock::acquire(dirs.data);
    if (!profile.lock.lock) {
        sl::Log::error("{}", profile.lock.message);
        return std::nullopt;
    }
    auto opened = sl::SqlitePreferenceStore::open(dirs.data);
    if (!opened.ok()) {
        sl::Log::error("cannot open the profile: {}", opened.message);
        return std::nullopt;
    }
    profile.store = std::move(opened.store);
    return profile;
}

// What the engine's services point at: made before the engine, gone after it.
struct Services {
    Services(const Options& opt, const sl::DataDirs& dirs)
        : textAssets(sl::TextAssets::defaultSearchDirs(opt.assetsDir)),
          sounds(dirs.cache.empty() ? sl::soundCacheDir() : dirs.cache / "sounds"),
          menuArtDisk{dirs.cache.empty() ? std::filesystem::path{} : dirs.cache / "menu-art"},
          touchLayout{dirs.config.empty() ? std::filesystem::path{} : dirs.config / "touch_layout.json"} {
        // Sound: the mixer in a window, a device that plays nothing headless (or when there is no audio).
        audio = opt.headless ? nullptr : sl::openMixerAudioDevice();
        if (!audio) audio = std::make_unique<sl::NullAudioDevice>();
        sounds.prepare(*audio);
        if (!dirs.config.empty()) sl::loadAdsSettings(dirs.config / "ads.json", adsSettings);
    }

    void provideTo(sl::Engine& engine, sl::PreferenceStore& store) {
        engine.setService<sl::TextAssets>(&textAssets);
        engine.setService<sl::PreferenceStore>(&store);
        engine.setService<sl::AudioDevice>(audio.get());
        engine.setService<sl::SoundBank>(&sounds);
        // Where the player's arrangement of the touch controls is kept.
        if (!touchLayout.path.empty()) engine.setService<sl::TouchLayoutFile>(&touchLayout);
        engine.setService<sl::MenuArtDisk>(&menuArtDisk);
        engine.setService<sl::UrlOpener>(&links);
        engine.setService<sl::AdsSettings>(&adsSettings);
    }

    sl::TextAssets textAssets;
    std::unique_ptr<sl::AudioDevice> audio;
    sl::SoundBank sounds;
    sl::MenuArtDisk menuArtDisk;
    sl::TouchLayoutFile touchLayout;
    sl::PlatformUrlOpener links;
    sl::AdsSettings adsSettings;
};

// Rewarded ads: the offline network unless the settings switch ads off. It goes before the engine.
std::unique_ptr<sl::LocalAdNetwork> startAdNetwork(sl::Engine& engine, const sl::AdsSettings& adsSettings) {
    if (adsSettings.network != "local") return nullptr;
    auto adNetwork = std::make_unique<sl::LocalAdNetwork>(engine, adsSettings);
    engine.setService<sl::AdNetwork>(adNetwork.get());
    return adNetwork;
}

// Systems, in frame order: the script injects input first, then input, then the UI, then the
// others. Returns the script runner (nullptr without --script).
sl::ScriptRunner* addSystems(sl::Engine& engine, const Options& opt, const sl::DataDirs& dirs, const Services& services,
                             sl::Script script) {
    sl::ScriptRunner* runner =
        opt.script.empty() ? nullptr
                           : &engine.addSystem(std::make_unique<sl::ScriptRunner>(std::move(script), std::cout, std::cerr));
    sl::InputBindings bindings =
        dirs.config.empty() ? sl::defaultBindings() : sl::loadPlayerBindings(dirs.config / "bindings.json");
    engine.addSystem(std::make_unique<sl::InputSystem>(std::move(bindings)));
    sl::UiOptions uiOptions;
    uiOptions.assetDirs = services.textAssets.searchDirs();  // fonts in the assets first, the system's after
    engine.addSystem(std::make_unique<sl::UiSystem>(uiOptions));
    engine.addSystem(std::make_unique<sl::PhysicsWorld>());
    sl::NavigationSettings navigation;
    if (!dirs.cache.empty()) navigation.cacheDirectory = dirs.cache / "navmesh";
    engine.addSystem(std::make_unique<sl::Navigation>(navigation));
    engine.addSystem(std::make_unique<sl::AnimationSystem>());
    engine.addSystem(std::make_unique<sl::AudioSystem>());
    if (opt.headless) engine.addSystem(std::make_unique<sl::RenderSystem>());  // draws nothing
    return runner;
}

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

// Opens the first scene; false when there is no scene of that name.
bool openFirstScene(sl::Engine& engine, const Options& opt) {
    if (opt.scene != "Start") {
        // Straight into a scene: make the profile as the menu would, let it load, then make the
        // choice of map, level and difficulty the menu would (soldier health included).
        sl::GameSetting& profile = sl::createProfileObject(engine);
        engine.step(kHeadlessFrameSeconds);
        sl::chooseLevelAsTheMenuWould(profile, opt.scene, opt.level, static_cast<sl::GameLevel>(opt.difficulty));
    }
    return engine.loadScene(opt.scene);
}

// --autoplay: the bot plays the level --scene opened, or --levels levels from the menu.
void addAutoplay(sl::Engine& engine, const Options& opt) {
    if (!opt.autoplay) return;
    sl::AutoplayOptions autoplay;
    autoplay.fromMenu = opt.scene == "Start";
    autoplay.levels = autoplay.fromMenu ? opt.levels : 1;
    if (!autoplay.fromMenu) autoplay.mapName = opt.scene;
    autoplay.level = opt.level;
    autoplay.difficulty = opt.difficulty;
    engine.addSystem(std::make_unique<sl::AutoplayBot>(engine, autoplay));
}

// Run, in a window: the application host steps the engine until the window closes or the game quits.
int runInWindow(sl::Engine& engine, Options& opt, sl::ScriptRunner* runner, sl::AudioDevice* device, int frames) {
    if (!opt.window.screenshotPath.empty() && opt.window.screenshotFrame < 1) opt.window.screenshotFrame = 60;
    if (frames > 0) engine.addSystem(std::make_unique<FrameLimit>(frames));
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
    return sl::runWindowed(engine, opt.window);
}

// Run, headless: fixed frames of 1/60 s.
int runHeadless(sl::Engine& engine, bool runsToItsEnd, int frames) {
    if (runsToItsEnd) {
        // A script or the bot runs to its end (or quit); --frames / --seconds still cap it.
        for (int i = 0; !engine.quitRequested() && (frames <= 0 || i < frames); ++i) engine.step(kHeadlessFrameSeconds);
    } else {
        engine.runFrames(frames > 0 ? frames : 600, kHeadlessFrameSeconds);
    }
    return engine.exitCode();
}

// The engine's whole life: services, systems, the first scene, the run, the dumps at exit.
int run(Options& opt, CheckedOptions& checked, const sl::DataDirs& dirs, sl::PreferenceStore& store,
        std::chrono::steady_clock::time_point processStart) {
    Services services(opt, dirs);
    sl::Engine engine;
    engine.random().seed(opt.seed);
    services.provideTo(engine, store);
    std::unique_ptr<sl::LocalAdNetwork> adNetwork = startAdNetwork(engine, services.adsSettings);
    sl::ScriptRunner* runner = addSystems(engine, opt, dirs, services, std::move(checked.script));
    sl::registerGameScenes(engine);
    if (!openFirstScene(engine, opt)) return 2;
    sl::FrameTimes* frameTimes =
        opt.frameStats ? &engine.addSystem(std::make_unique<sl::FrameTimes>(processStart)) : nullptr;
    addAutoplay(engine, opt);
    const int frames = checked.runLength.frames;
    const int exitCode = opt.headless ? runHeadless(engine, runner || opt.autoplay, frames)
                                      : runInWindow(engine, opt, runner, services.audio.get(), frames);
    if (!opt.dumpOnExit.empty()) sl::writeDumps(engine, opt.dumpOnExit, std::cout);
    if (frameTimes) frameTimes->print(std::cout);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    Options opt;
    CLI::App cli{"Stormline: a third-person cover shooter"};
    addOptions(cli, opt);
    CLI11_PARSE(cli, argc, argv);
    CheckedOptions checked;
    if (const int refused = checkOptions(cli, opt, checked); refused != 0) return refused;

    // Directories: the profile's, then the log's.
    sl::DataDirs dirs = sl::resolveDataDirs(opt.dataDir);
    if (dirs.data.empty()) {
        std::fprintf(stderr, "no profile directory: %s (use --data-dir)\n", dirs.problem.c_str());
        return 1;
    }
    if (opt.printProfile) {
        sl::Log::init({}, sl::Log::Level::Warn);
        return printProfile(dirs);
    }
    sl::Log::init(dirs.state, checked.logLevel);

    std::optional<ProfileStore> profile = openProfileStore(dirs);
    if (!profile) return 1;
    return run(opt, checked, dirs, *profile->store, processStart);
}
