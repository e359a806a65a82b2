#pragma once
// A map's layout, read from the layout file its catalogue entry names ("maps/factory.json"): the
// ground, the light (sky, ambient, fog, sun), the palette, plain blocks, props of the map kit
// (content/levels/MapKit), slide surfaces, ladders, lamps, "cover" navigation areas, the player's
// start points and the enemies' spawn points. The map builder (content/levels/MapBuilder) turns a
// layout into the scene's world.
//
// Every problem of the file is logged naming the file, the entry and the field, and kept in
// `problems`: a missing required field or an unknown prop leaves the entry out; a start or spawn
// point inside a wall or prop is left out too (no soldier may appear inside a container).
#include "engine/math/Math.h"
#include "engine/math/Rgba.h"

#include <string>
#include <utility>
#include <vector>

namespace sl {

// What a piece of geometry is made of, for bullet impacts; concrete when not set.
enum class MapSurface { concrete, metal, wood, brick, water, glass, dirt };

struct MapBlock {
    Vector3 centre;  // of the block, world units
    Vector3 size;
    float yaw = 0;       // degrees about Y
    std::string swatch;  // the map palette's colour
    bool cover = true;   // tall enough to take cover behind (tagged "Cover")
    bool parkour = false;  // can be vaulted or climbed (tagged "Parkour")
    MapSurface surface = MapSurface::concrete;
};

// A piece of the map kit placed at `at` (its foot), turned by `yaw`, painted `swatch` when the
// piece takes a colour (empty: the kit's own).
struct MapProp {
    std::string kind;
    Vector3 at;
    float yaw = 0;
    std::string swatch;
};

// A chute the player slides down: it falls along its facing (`yaw`) from `height` to 0 over `size.z`.
struct MapSlide {
    Vector3 centre;  // of its footprint on the ground
    Vector3 size{3, 1.5f, 6};
    float yaw = 0;
    std::string swatch = "steel";
};

// A ladder against a wall: its foot, how high it reaches, and the way a climber faces.
struct MapLadder {
    Vector3 foot;
    float height = 6;
    float facingYaw = 0;  // degrees; 0 faces +Z
};

struct MapLamp {
    Vector3 at;  // the foot of the post
    float yaw = 0;  // the arm and its lamp reach along this facing
};

struct MapSpawn {
    Vector3 position;
    bool attackOnPosition = false;
};

// A box of the navigation mesh marked "cover" (enemies crouch there).
struct MapArea {
    Vector3 centre;
    Vector3 size;
};

struct MapSun {
    float pitch = 50, yaw = 35;  // degrees: how high it stands and where it shines toward
    float intensity = 1;
    Rgba color = Rgba::white();
};

struct MapLayout {
    std::string file;  // the layout file, for messages
    std::string sceneName;
    Vector2 groundSize{70, 70};
    Vector3 groundCentre{0, 0, 0};
    Vector2 playArea{0, 0};  // the walkable middle the navigation mesh covers; 0: all the ground
    std::string groundSwatch = "ground";
    MapSurface groundSurface = MapSurface::concrete;
    Rgba skyZenith, skyHorizon, ambientSky, ambientGround;
    float fogStart = 40, fogEnd = 220;
    MapSun sun;
    Rgba lampColor = Rgba::hex(0xFFD9A0);
    float lampIntensity = 1, lampRange = 14;
    std::vector<std::pair<std::string, std::pair<Rgba, Rgba>>> swatches;  // name, colour and glow
    std::vector<MapBlock> blocks;
    std::vector<MapProp> props;
    std::vector<MapSlide> slides;
    std::vector<MapLadder> ladders;
    std::vector<MapLamp> lamps;  // street lights
    std::vector<MapArea> coverAreas;  // besides the ones every cover prop brings
    std::vector<MapSpawn> spawns;
    std::vector<Vector3> starts;
    float radarRange = 45;  // metres from the radar's centre to its rim: the layout's scale
    float startYaw = 0;  // degrees: the way the player faces at the start points (0 faces +Z)
    bool hasBombArea = false;
    Vector2 bombAreaMin, bombAreaMax;  // x and z of where the bomb dropper aims
    std::vector<std::string> problems;  // every message logged while reading, in order
};

class TextAssets;

// The layout in data file `file` for the map (scene) `sceneName`. Bad fields are reported by file,
// entry and field and read as safe values; a layout without start points gets one at the centre.
MapLayout loadMapLayout(TextAssets& assets, const std::string& file, const std::string& sceneName);
// The same from the file's text (tests, tools).
MapLayout parseMapLayout(const std::string& text, const std::string& file, const std::string& sceneName);

}  // namespace sl
