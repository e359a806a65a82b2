#pragma once
// A map's layout: ground, walls, cover and parkour blocks, ladders, spawn points and start points,
// and the map's colours,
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
    bool parkour = false;  // can be vaulted or climbed (tagged "Parkour")
};

// A ladder against a wall: its foot, how high it reaches, and the way a climber faces.
struct MapLadder {
    Vector3 foot;
    float height = 6;
    float facingYaw = 0;  // degrees; 0 faces +Z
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
    std::vector<MapLadder> ladders;
};

class TextAssets;

// The layout in data file `file` for the map (scene) `sceneName`. Bad fields are reported by file,
// entry and field and read as safe values; a layout without start points gets one at the centre.
MapLayout loadMapLayout(TextAssets& assets, const std::string& file, const std::string& sceneName);

}  // namespace sl
