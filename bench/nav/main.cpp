// Navigation speed on a 120 m x 120 m level with 300 box obstacles: the bake (no cache), one path
// query across the level, and one frame of 20 walking agents. Prints medians.
#include "engine/core/Engine.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Takes a copy, so the caller's samples keep their order. With an even count it returns the upper
// of the two middle values: 200 samples give index 100, the 5 bakes index 2.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void buildLevel(sl::Engine& engine) {
    // A fixed seed gives the same boxes on each run, which keeps the figures comparable.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-57, 57), width(1, 4), height(0.8f, 4);
    auto addBox = [&](const sl::Vector3& at, const sl::Vector3& size) {
        sl::GameObject& o = engine.createObject("box");
        o.transform().setPosition(at);
        auto& b = o.addComponent<sl::BoxCollider>(size);
        // Set on the floor and the obstacles alike, so that the bake gets both the ground to walk
        // on and what stands in the way.
        b.setNavigationSource(true);
        b.setLevelGeometry(true);
    };
    // Centred half a metre down and 1 m thick, so the top of the floor lies at y = 0.
    addBox({0, -0.5f, 0}, {120, 1, 120});
    for (int i = 0; i < 300; ++i) {
        sl::Vector3 size{width(rng), height(rng), width(rng)};
        // Half the height as y rests the box on the floor. Centres stay within 57 m and half a
        // width is at most 2 m, so a box reaches 59 m at the furthest, inside the floor's 60 m
        // edge.
        addBox({across(rng), size.y / 2, across(rng)}, size);
    }
}

}  // namespace

int main() {
    sl::Engine engine;
    engine.addSystem(std::make_unique<sl::PhysicsWorld>());
    sl::NavigationSettings settings;
    // The bake is called by hand below, once the boxes exist, so that it can be timed on its own.
    settings.bakeOnSceneLoad = false;
    engine.addSystem(std::make_unique<sl::Navigation>(settings));
    sl::Navigation& nav = *engine.system<sl::Navigation>();
    buildLevel(engine);

    std::vector<double> bakes;
    for (int i = 0; i < 5; ++i) {
        // Without this a later round could be answered from the mesh of the one before, and the
        // median would no longer be that of a real bake.
        nav.clearMemoryCache();
        auto t0 = Clock::now();
        nav.bake(engine);
        bakes.push_back(microsSince(t0) / 1000.0);
    }
    std::printf("mesh: %d polygons\n", nav.polygonCount());

    // Path queries between random far-apart points on the mesh.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-55, 55);
    std::vector<std::pair<sl::Vector3, sl::Vector3>> trips;
    // Draws until 200 pairs are accepted. A pair is dropped when either end finds no mesh nearby
    // or when the two lie 60 m or less apart in a straight line, so short trips do not pull the
    // median down.
    while (trips.size() < 200) {
        sl::NavPosition a, b;
        if (!nav.nearestPosition({across(rng), 0, across(rng)}, 2, sl::kAllAreas, a)) continue;
        if (!nav.nearestPosition({across(rng), 0, across(rng)}, 2, sl::kAllAreas, b)) continue;
        if (sl::Vector3::distance(a.position, b.position) > 60) trips.emplace_back(a.position, b.position);
    }
    sl::NavPath path;
    std::vector<double> paths;
    int complete = 0;
    for (auto& [from, to] : trips) {
        auto t0 = Clock::now();
        nav.findPath(from, to, sl::kAllAreas, path);
        paths.push_back(microsSince(t0));
        complete += path.complete;
    }
    std::printf("paths: %d of %zu complete\n", complete, trips.size());

    // 20 agents walking to far destinations; the frame's agent update is the navigation stage.
    std::vector<sl::NavAgent*> agents;
    // The agents take the first 20 trips: each starts at a trip's first point and is later sent to
    // its second.
    for (int i = 0; i < 20; ++i) {
        sl::GameObject& o = engine.createObject("soldier");
        o.transform().setPosition(trips[static_cast<std::size_t>(i)].first);
        agents.push_back(&o.addComponent<sl::NavAgent>());
    }
    // One frame passes with the agents in the world before they are given destinations.
    engine.step(1.0f / 60);
    for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->setDestination(trips[i].second);
    engine.runFrames(10, 1.0f / 60);  // every path found
    std::vector<double> frames;
    for (int f = 0; f < 600; ++f) {
        auto t0 = Clock::now();
        // Calls the navigation stage directly instead of engine.step, so physics and the rest of a
        // frame stay out of the time.
        nav.onAnimate(engine, 1.0f / 60);
        frames.push_back(microsSince(t0));
    }
    int walking = 0;
    for (auto* a : agents) walking += a->hasPath() && a->velocity().magnitude() > 0.1f;
    std::printf("agents walking at the end: %d of 20\n", walking);

    std::printf("bake_ms %.1f ms\n", median(bakes));
    std::printf("path_query_us %.1f us\n", median(paths));
    std::printf("agents_20_update_us %.1f us\n", median(frames));
    return 0;
}
