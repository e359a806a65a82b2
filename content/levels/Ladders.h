#pragma once
// A climbable ladder: rails and rungs against a wall, the line a climber is held on, the volume at
// its foot that starts the climb and the one at its top that ends it.
#include "content/levels/LevelMaps.h"

namespace sl {

class Engine;
class GameObject;
class Palette;

GameObject& buildLadder(Engine& engine, GameObject& parent, const MapLadder& ladder, Palette& palette);

}  // namespace sl
