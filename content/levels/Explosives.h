#pragma once
// The desert's air raid: bombs dropped from the sky that blow up where they strike the ground.
#include "engine/core/ObjectTemplate.h"

#include <memory>

namespace sl {

class Engine;
class Palette;
struct MapLayout;

// The tag of the ground the bombs go off on.
inline constexpr const char* kGroundTag = "Ground";

// A blast that goes off where it is made: the volume that hurts and throws, its sound and fireball.
ObjectTemplate explosionTemplate();
// A falling bomb, armed for the ground, with its explosion child (blast volume, sound, fireball).
ObjectTemplate bombTemplate(std::shared_ptr<Palette> palette);
// The bomb dropper over the map's ground.
void buildBombDropper(Engine& engine, const MapLayout& layout, std::shared_ptr<Palette> palette);

}  // namespace sl
