#pragma once
// Turns a map layout into the level's world: the palette, the ground, blocks and kit props with
// their colliders, tags ("Cover", "Parkour", "Slide") and surfaces, loose crates, destructible
// vehicles, ladders, street lights on the "StreetLight" layer, "cover" navigation areas and the sun.
#include "content/levels/LevelMaps.h"

#include <memory>

namespace sl {

class Engine;
class GameObject;
class Palette;

// The layer the camera switches far street lights off on.
inline constexpr int kStreetLightLayer = 8;

// The map's palette: its sky, fog and swatches, the kit's colours for any it leaves out, and the
// colours every map shares (soldiers, guns, pickups).
std::shared_ptr<Palette> makeMapPalette(const MapLayout& layout);
// Builds the world under an "Environment" object and returns it.
GameObject& buildMapWorld(Engine& engine, const MapLayout& layout, Palette& palette);

}  // namespace sl
