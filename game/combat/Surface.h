#pragma once
// What a piece of level geometry is made of; it picks the bullet impact effect.
namespace sl {

enum class Surface { metal = 0, wood = 1, brick = 2, water = 3, glass = 4, dirt = 5 };

// The material's name as the dumps show it ("metal", "wood" ...).
const char* surfaceName(Surface surface);

}  // namespace sl
