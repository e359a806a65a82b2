#pragma once
// A map's layout: ground, walls, cover blocks, spawn points and start points, and the map's colours,
// read from the layout file its catalogue entry names ("maps/factory.json"). The level scene
// builder turns a layout into a scene.
#include "engine/math/Math.h"
#include "engine/math/Rgba.h"

#include <string>
#include <vector>

namespace sl {

struct MapBlock {
    Vector3 centre;  // of the block, world units
    Vector3 size;
    std::string swatch;  // the map palette's colour
    bool cover = true;   // low enough to take cover behind
};

struct MapSpawn {
    Vector3 position;
    bool attackOnPosition = false;
};

struct MapLayout {
    std::string sceneName;
    Vector2 groundSize{70, 70};
    Rgba skyZenith, skyHorizon, ambientSky, ambientGround;
    std::vector<std::pair<std::string, Rgba>> swatches;
    std::vector<MapBlock> blocks;
    std::vector<MapSpawn> spawns;
    std::vector<Vector3> starts;
    std::vector<Vector3> lamps;  // street lights
};

class TextAssets;

// The layout in data file `file` for the map (scene) `sceneName`. Bad fields are reported by file,
// entry and field and read as safe values; a layout without start points gets one at the centre.
MapLayout loadMapLayout(TextAssets& assets, const std::string& file, const std::string& sceneName);

}  // namespace sl
