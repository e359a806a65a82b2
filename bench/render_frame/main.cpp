// bench_render_frame: draws the real "Level-Factory" level 1 with its first wave fighting (or, with
// --scene yard, a level-sized stand-in yard) through the real window at 1280 x 720, frame pacing
// off, and reports the frame times, draw calls, heap allocations per frame of the whole process (the
// graphics driver's included) and the peak resident memory. Runs under a virtual display with Mesa's
// software rasteriser on two threads, pinned to two cores (the cost of a player without a GPU worth
// the name). --passes adds the median time of every render pass.
//
//   bench_render_frame [--scene level|yard] [--preset low|medium|high] [--frames N] [--passes]
//                      [--cpu-passes] [--view follow|overview] [--screenshot FILE] [--cores A B]
#include "AllocationCounter.h"
#include "BenchHud.h"
#include "BenchScene.h"
#include "LevelFight.h"

#include "engine/core/Log.h"
#include "engine/app/AppWindow.h"
#include "tests/engine/render/VirtualDisplay.h"

#include <CLI/CLI.hpp>

#include "bench/support/BenchStats.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace sl;

using sl::benchtools::percentile;
using sl::benchtools::pinToTwoCores;

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident memory of this process in megabytes: "VmHWM" the peak so far, "VmRSS" now.
double residentMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::strtod(line.c_str() + n + 1, nullptr) / 1024.0;
    return 0;
}

// Times every frame, from one per-frame update to the next, and the draw calls of each.
struct FrameRecorder : Component {
    int warmup = 60, frames = 600;
    bench::LevelFight* fight = nullptr;  // the real level: frames count once the fight is on
    int fightFrame = 0;
    long long allocationsStart = 0, allocationsEnd = 0;
    std::vector<std::array<float, kRenderPassCount>> passes;
    PassTiming passTiming = PassTiming::Off;
    double peakMb = 0, residentMb = 0;  // taken at the last measured frame, while the window is open
    std::string screenshot;  // written of the frame after the last measured one, then the run ends
    int seen = 0;
    std::chrono::steady_clock::time_point last;
    std::vector<double> millis;
    double cpuStart = 0, cpuEnd = 0;  // process CPU seconds (all threads) over the measured frames
    std::vector<int> drawCalls, triangles, lampCounts, particleCounts, uiQuadCounts;
    std::vector<bool> redrawn;
    int shadowRedraws = 0;

    // Settings the window's preset does not cover, applied on the first frame.
    std::string shadows;
    int lights = -1;

    void onUpdate() override {
        const auto now = std::chrono::steady_clock::now();
        const long long allocations = bench::heapAllocations();
        if (fight && !fight->fighting(engine())) {
            last = now;
            return;  // banners and the wave coming in
        }
        ++seen;
        if (seen == 1) applyOverrides();
        if (seen == warmup + 1) cpuStart = processCpuSeconds(), allocationsStart = allocations;
        if (seen > warmup + 1) cpuEnd = processCpuSeconds(), allocationsEnd = allocations;
        if (seen > warmup + 1) {
            millis.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            const FrameStats& s = engine().system<RenderSystem>()->lastFrame();
            drawCalls.push_back(s.drawCalls);
            triangles.push_back(s.triangles);
            lampCounts.push_back(s.pointLights);
            particleCounts.push_back(s.particles);
            uiQuadCounts.push_back(s.uiQuads);
            if (s.staticShadowsRedrawn) ++shadowRedraws;
            redrawn.push_back(s.staticShadowsRedrawn);
            if (passTiming != PassTiming::Off) {
                std::array<float, kRenderPassCount> p{};
                std::copy(std::begin(s.passMillis), std::end(s.passMillis), p.begin());
                passes.push_back(p);
            }
        }
        last = now;
        if (seen == warmup + frames + 1) peakMb = ::residentMb("VmHWM"), residentMb = ::residentMb("VmRSS");
        if (seen == warmup + frames + 1 && !screenshot.empty()) requestScreenshot(screenshot);
        if (seen > warmup + frames + (screenshot.empty() ? 0 : 1)) engine().requestQuit(0);
    }
    void applyOverrides();
};

void FrameRecorder::applyOverrides() {
    RenderSystem* r = engine().system<RenderSystem>();
    GraphicsSettings g = r->graphics();
    if (shadows == "off") g.shadows = ShadowQuality::Off;
    if (shadows == "low") g.shadows = ShadowQuality::Low;
    if (shadows == "high") g.shadows = ShadowQuality::High;
    if (lights >= 0) g.maxPointLights = lights;
    r->setGraphics(g);
    r->setPassTiming(passTiming);
}

}  // namespace

int main(int argc, char** argv) {
    std::string preset = "medium", viewName = "follow", screenshot, sceneName = "level";
    bool passes = false, cpuPasses = false;
    int frames = 600, width = 1280, height = 720;
    bool pin = true;
    std::vector<int> cores{0, 1};
    float scale = 0;
    int worst = 0;
    std::string shadows;
    int lights = -1;
    CLI::App cli{"Renderer benchmark: a level-sized scene in a 1280x720 window"};
    cli.add_option("--scene", sceneName, "level (the real Level-Factory, first wave fighting) or yard (a stand-in)")
        ->check(CLI::IsMember({"level", "yard"}));
    cli.add_flag("--passes", passes, "time every render pass (device timer queries where the driver has them)");
    cli.add_flag("--cpu-passes", cpuPasses, "time every render pass on the CPU, the device finished after each");
    cli.add_option("--preset", preset, "graphics preset: low, medium or high");
    cli.add_option("--frames", frames, "frames to measure (after 60 warm-up frames)");
    cli.add_option("--view", viewName, "follow (over a soldier's shoulder) or overview (high above the yard)");
    cli.add_option("--screenshot", screenshot, "write the last measured frame as a PNG");
    cli.add_option("--width", width, "window width");
    cli.add_option("--height", height, "window height");
    cli.add_option("--scale", scale, "render scale instead of the preset's (0.25 .. 1)");
    cli.add_option("--shadows", shadows, "shadow quality instead of the preset's: off, low or high");
    cli.add_option("--lights", lights, "point lights lit at once instead of the preset's (0..8)");
    cli.add_option("--worst", worst, "also list this many of the slowest frames");
    cli.add_option("--cores", cores, "the two cores to pin to (default 0 1)")->expected(2);
    cli.add_flag("!--no-pin", pin, "do not pin to two cores");
    CLI11_PARSE(cli, argc, argv);
    Log::init({}, Log::Level::Warn);

    // A two-core machine: two rasteriser threads (set before the graphics driver starts), and the
    // benchmark with everything it starts, its virtual display included, on two cores.
    setenv("LP_NUM_THREADS", "2", 1);
    if (pin && !pinToTwoCores(cores[0], cores[1]))
        std::fprintf(stderr, "warning: cannot pin to cores %d and %d\n", cores[0], cores[1]);
    if (!test::VirtualDisplay::get().ready()) {
        std::fprintf(stderr, "%s\n", test::VirtualDisplay::get().problem().c_str());
        return 1;
    }

    const bool level = sceneName == "level";
    bench::LevelFight fight;  // outlives the engine: its audio device and store are the engine's services
    Engine engine;
    bench::BenchHud hud(width, height);
    bench::SceneCounts counts;
    if (level) {
        if (!fight.build(engine)) {
            std::fprintf(stderr, "the scene 'Level-Factory' did not load\n");
            return 1;
        }
    } else {
        auto& renderer = engine.addSystem(std::make_unique<RenderSystem>());
        renderer.setPalette(bench::yardPalette());
        renderer.setUiSource(hud.source());
        counts = bench::buildScene(engine, viewName == "overview" ? bench::View::Overview : bench::View::Follow);
    }
    GameObject& recorderObject = engine.createObject("recorder");
    recorderObject.keepAcrossScenes();
    auto& recorder = recorderObject.addComponent<FrameRecorder>();
    recorder.frames = std::max(1, frames);
    if (level) recorder.fight = &fight;
    recorder.passTiming = cpuPasses ? PassTiming::CpuFinish : passes ? PassTiming::GpuQueries : PassTiming::Off;
    recorder.shadows = shadows;
    recorder.lights = lights;

    WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.graphicsPreset = preset;
    options.renderScale = scale;
    recorder.screenshot = screenshot;
    // Frame pacing off: the game's profile asks for 60 fps on its first frame; the recorder's
    // frames come after it.
    engine.time().targetFrameRate = 0;
    struct Uncapped : EngineSystem {
        void onEndOfFrame(Engine& e) override { e.time().targetFrameRate = 0; }
    };
    engine.addSystem(std::make_unique<Uncapped>());
    const int code = runWindowed(engine, options);
    if (code != 0) {
        std::fprintf(stderr, "the window loop ended with %d\n", code);
        return code;
    }

    std::vector<std::size_t> order(recorder.millis.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return recorder.millis[a] > recorder.millis[b]; });
    for (int k = 0; k < worst && k < static_cast<int>(order.size()); ++k) {
        const std::size_t i = order[static_cast<std::size_t>(k)];
        if (i == 0) continue;
        // Times are measured up to the frame's own update, so the cost shows on the frame after it.
        const std::size_t b = i - 1;
        std::printf("slow frame %zu: %.2f ms, before it %d triangles, %d draw calls, %d lamps, %d particles, %d UI quads%s",
                    i, recorder.millis[i], recorder.triangles[b], recorder.drawCalls[b], recorder.lampCounts[b],
                    recorder.particleCounts[b], recorder.uiQuadCounts[b], recorder.redrawn[b] ? ", static shadows redrawn" : "");
        if (!recorder.passes.empty()) {
            std::printf(";");
            for (int p = 0; p < kRenderPassCount; ++p)
                std::printf(" %s %.2f", renderPassName(static_cast<RenderPass>(p)), recorder.passes[b][static_cast<std::size_t>(p)]);
        }
        std::printf("\n");
    }
    const GraphicsSettings g = GraphicsSettings::preset(preset);
    if (level) std::printf("scene: Level-Factory level 1 (easy), first wave fighting, the player firing\n");
    else
        std::printf("scene: %d static props, %d soldiers, %d point lights, %d particle systems, %d HUD quads\n",
                    counts.staticProps, counts.soldiers, counts.pointLights, counts.particleSystems, hud.quadCount());
    std::printf("window %dx%d, preset %s (shadows %s, render scale %.2f), view %s, %zu frames, LP_NUM_THREADS=2%s\n",
                width, height, preset.c_str(), shadowQualityName(g.shadows), g.renderScale, viewName.c_str(),
                recorder.millis.size(), pin ? (", cores " + std::to_string(cores[0]) + "," + std::to_string(cores[1])).c_str() : "");
    std::printf("render_frame_median_ms %.2f ms\n", percentile(recorder.millis, 0.5));
    std::printf("render_frame_p99_ms %.2f ms\n", percentile(recorder.millis, 0.99));
    // CPU time of every thread of the process (rasteriser threads included) per frame: what the
    // frame costs even when other programs share the cores.
    std::printf("render_frame_cpu_ms %.2f ms\n",
                (recorder.cpuEnd - recorder.cpuStart) * 1000.0 / static_cast<double>(std::max<std::size_t>(1, recorder.millis.size())));
    std::printf("render_frame_draw_calls_max %d calls\n", percentile(recorder.drawCalls, 1.0));
    std::printf("render_frame_draw_calls_median %d calls\n", percentile(recorder.drawCalls, 0.5));
    std::printf("render_frame_triangles_median %d triangles\n", percentile(recorder.triangles, 0.5));
    std::printf("render_frame_static_shadow_redraws %d frames\n", recorder.shadowRedraws);
    std::printf("render_frame_allocations_per_frame %.1f allocations\n",
                static_cast<double>(recorder.allocationsEnd - recorder.allocationsStart) /
                    static_cast<double>(std::max<std::size_t>(1, recorder.millis.size() - 1)));
    std::printf("render_frame_peak_resident_mb %.1f MB\n", recorder.peakMb);
    std::printf("render_frame_resident_mb %.1f MB\n", recorder.residentMb);
    if (!recorder.passes.empty()) {
        const PassTiming used = engine.system<RenderSystem>()->lastFrame().passTiming;
        std::printf("passes timed by %s\n", used == PassTiming::GpuQueries ? "device timer queries" : "the CPU, device finished after each pass");
        double sum = 0;
        for (int p = 0; p < kRenderPassCount; ++p) {
            std::vector<float> v;
            for (const auto& f : recorder.passes) v.push_back(f[static_cast<std::size_t>(p)]);
            const float median = percentile(v, 0.5);
            sum += median;
            std::printf("pass_%s_ms %.3f ms\n", renderPassName(static_cast<RenderPass>(p)), median);
        }
        std::printf("pass_total_ms %.3f ms\n", sum);
    }
    return 0;
}
