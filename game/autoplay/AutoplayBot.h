#pragma once
// The autoplay bot (--autoplay): plays the game as a player would, through the same input and
// seeing only what a player sees (ScreenReader): the menu, the level screen's health, rounds and
// radar, the dialogs. In a level it fights (FightPlan); from the menu it buys and upgrades what it
// can afford, equips, picks the next level and starts it, for as many levels as it is asked to.
// It is the demo mode and what the soak, the kill harness and the frame benchmarks play.
//
// Each finished level is one line in the log:
//   autoplay: level K of N (MAP LEVEL, DIFFICULTY): won|lost in S s; resident memory X MB
// The run ends (Engine::requestQuit) once the levels are played: exit code 0, or 1 when the only
// level asked for was lost, or 3 when the bot got stuck.
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "game/autoplay/BotHands.h"
#include "game/autoplay/FightPlan.h"
#include "game/autoplay/ScreenReader.h"
#include "game/autoplay/WorldSight.h"

#include <memory>
#include <string>
#include <vector>

namespace sl {

class GameObject;

struct AutoplayOptions {
    int levels = 1;             // levels to finish before quitting
    bool fromMenu = true;       // false: a level is already open (--scene); play it and stop
    std::string mapName;        // the open level's map and number, for the log (from the command line)
    int level = 1;
    int difficulty = 1;
};

class AutoplayBot : public EngineSystem {
public:
    AutoplayBot(Engine& engine, AutoplayOptions options);
    ~AutoplayBot() override;

    void onEndOfFrame(Engine& engine) override;
    void onSceneUnloaded(Engine& engine) override;

    int levelsPlayed() const { return played_; }
    int levelsWon() const { return won_; }

private:
    void inLevel(Engine& engine);
    void inMenu(Engine& engine);
    bool tapIfShowing(const std::string& path);
    void finishLevel(Engine& engine, bool won);
    void planShopping();
    void planLevelChoice();
    void readFight(Engine& engine, GameObject* healthButton);
    // The height above the soldier's feet at which an enemy is in sight at a point of the ground,
    // or -1 (FightPlan::seenHeight).
    float enemyInSightAt(Vector2 groundAt);

    AutoplayOptions options_;
    ScreenReader screen_;
    WorldSight sight_;
    std::unique_ptr<BotHands> hands_;
    FightPlan fight_;
    int played_ = 0, won_ = 0;
    int waitFrames_ = 0;         // frames to let pass after a tap before looking again
    float levelStartTime_ = -1;  // game time the fight began
    int levelFrames_ = 0;
    bool levelOver_ = false;
    bool stuck_ = false;
    Ref<GameObject> soldier_;
    Ref<GameObject> camera_;
    // The menu's plan: taps to make one after another (paths; a "?" first means "only if showing").
    std::vector<std::string> menuSteps_;
    bool shopped_ = false;
    bool leavingMenu_ = false;  // START was tapped; the level is loading
    int choosingLevel_ = 0;
    std::string chosenMap_;
    FightView view_;
    const char* lastIntent_ = nullptr;  // what the fight was about last frame, for the log
    int traceEvery_ = 60;  // frames between trace lines
    std::vector<Vector2> scratch_;
};

}  // namespace sl
