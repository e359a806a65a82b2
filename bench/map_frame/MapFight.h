#pragma once
// The component that drives one map's run: it opens the map (timing the load and the navigation
// bake), opens it again with the bake taken from the disk cache, waits for the player to come in,
// sets up a fight with ten enemies in front of him, and times the frames of the fight.
#include "engine/core/Component.h"

#include <chrono>
#include <string>
#include <vector>

namespace sl {

class GameObject;

struct MapFight : Component {
    enum class View { Player, Above };
    std::string map;
    View view = View::Player;
    int warmup = 120, frames = 600;
    std::string screenshot;  // written after the last measured frame, when set

    // Results.
    double loadMs = -1, cachedLoadMs = -1;
    double bakeMs = -1, cachedBakeMs = -1;
    std::string bakeSource, cachedBakeSource;
    int enemies = 0;
    std::vector<double> millis;
    std::vector<int> drawCalls, triangles, visible, batches, particles, uiQuads;
    std::string failure;  // why the run stopped early

    void onUpdate() override;

private:
    enum class Phase { Open, Opened, Reopened, WaitForPlayer, Fight, Done };
    Phase phase_ = Phase::Open;
    std::chrono::steady_clock::time_point loadStart_, last_;
    int waited_ = 0, fought_ = 0;
    std::vector<GameObject*> fighters_;

    void open();
    bool setUpFight();
    void keepFighting();
    void lookFromAbove();
    void stop(const std::string& why);
};

}  // namespace sl
