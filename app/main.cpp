// stormline: the game's executable. Parses the command line, sets up logging, the data directories
// and the engine, then runs the loop (headless or windowed).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App cli{"Stormline: a third-person cover shooter"};
    bool headless = false;
    int frames = 0;
    float seconds = 0;
    std::uint64_t seed = 12345;
    std::string logLevel = "info";
    cli.add_flag("--headless", headless, "run without a window or audio, with a fixed frame time");
    cli.add_option("--frames", frames, "stop after this many frames");
    cli.add_option("--seconds", seconds, "stop after this many seconds of game time");
    cli.add_option("--seed", seed, "seed of the random generator");
    cli.add_option("--log-level", logLevel, "trace, debug, info, warn, error or off");
    cli.set_version_flag("--version", "stormline 0.1.0");
    CLI11_PARSE(cli, argc, argv);

    sl::Log::Level level;
    if (!sl::Log::parseLevel(logLevel, level)) {
        std::fprintf(stderr, "unknown --log-level '%s'\n", logLevel.c_str());
        return 2;
    }
    sl::Log::init({}, level);
    sl::Engine engine;
    engine.random().seed(seed);
    const float dt = 1.0f / 60.0f;
    if (frames <= 0 && seconds > 0) frames = static_cast<int>(seconds / dt + 0.5f);
    if (frames <= 0) frames = 600;
    engine.runFrames(frames, dt);
    return engine.exitCode();
}
