#pragma once
// The real "Level-Factory" level 1 opened headless as the game runs it (profile on a memory store,
// the level's systems), stepped at 60 frames per second, and the count of heap allocations that the
// bench's replaced operator new keeps.
#include "engine/core/Engine.h"
#include "engine/core/TextAssets.h"
#include "engine/platform/MemoryPreferenceStore.h"

#include <vector>

namespace sl {

class GameManager;

long long allocationCount();

struct LevelBench {
    static constexpr float kDt = 1.0f / 60.0f;
    MemoryPreferenceStore store;
    TextAssets assets;
    Engine engine;
    GameManager* level = nullptr;

    LevelBench();
    // Opens the level and plays the banners until the first wave brings the player in; false (with
    // a message naming `bench`) when it does not.
    bool open(const char* bench);
};

// Sorted frame times: the value at `share` (0.5 the median, 0.99 the 99th percentile).
double percentile(std::vector<double>& ms, double share);

// Twenty enemies chasing the moving player over the navigation mesh and shooting at it.
int benchEnemiesChasing();

}  // namespace sl
