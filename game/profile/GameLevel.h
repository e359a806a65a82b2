#pragma once
#include <cstdint>

namespace sl {

// Difficulty of a level.
enum class GameLevel : std::int32_t { Easy = 1, Normal = 2, Hard = 3 };

}  // namespace sl
