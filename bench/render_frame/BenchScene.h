#pragma once
// The benchmark's level: a walled factory yard of about 400 static props (containers, crates,
// barrels, walls, ramps, ladders, sandbags, rocks, lamp posts), 12 street lights, 10 stand-in
// soldiers (capsules and boxes on a simple bone hierarchy, walking), a laser, fire, smoke and
// repeating gunfire effects, and a camera that circles the yard behind one soldier.
#include "engine/core/Engine.h"
#include "engine/render/Render.h"

namespace bench {

enum class View { Follow, Overview };

struct SceneCounts {
    int staticProps = 0;
    int soldiers = 0;
    int pointLights = 0;
    int particleSystems = 0;
};

SceneCounts buildScene(sl::Engine& engine, View view);
sl::Palette yardPalette();

}  // namespace bench
