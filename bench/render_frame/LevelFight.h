#pragma once
// The real "Level-Factory" level 1 (easy) as the game runs it in a window: the game's systems, an
// in-memory profile, the level loaded as `--scene` does. Once the first wave has brought the player
// in, the player aims at the nearest enemy and holds the trigger; everyone is made hard to kill so
// the fight goes on for as long as the benchmark measures.
#include "engine/core/Component.h"

#include <memory>

namespace sl {
class Engine;
}

namespace bench {

class LevelFight {
public:
    LevelFight();
    ~LevelFight();
    // Registers the systems and scenes and loads the level (before the window opens). False when the
    // level does not load.
    bool build(sl::Engine& engine);
    // Called every frame: starts the fight once the player is in. True once it has started.
    bool fighting(sl::Engine& engine);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace bench
