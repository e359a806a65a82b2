/*
 * Brings the game up headless and plays it until the player object is active, so that a bench can
 * start timing from there. The constructor gives the engine its services, systems and scenes; open
 * relies on these, loads the scene and steps it, and leaves the manager in level for the caller.
 * The percentile helper then reduces the collected frame times to one figure, reordering the
 * caller's vector as it does so.
 */
#include "LevelBench.h"

#include "content/scenes/GameScenes.h"
#include "content/scenes/ProfileObject.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Ui.h"
#include "game/level/GameManager.h"
#include "game/profile/GameSetting.h"

#include <algorithm>
#include <cstdio>

namespace sl {

LevelBench::LevelBench() : assets(TextAssets::defaultSearchDirs({})) {  // the assets linked next to the program
    engine.random().seed(7);
    engine.setService<TextAssets>(&assets);
    engine.setService<PreferenceStore>(&store);
    engine.addSystem(std::make_unique<InputSystem>());
    engine.addSystem(std::make_unique<UiSystem>());
    engine.addSystem(std::make_unique<PhysicsWorld>());
    engine.addSystem(std::make_unique<Navigation>());
    engine.addSystem(std::make_unique<AnimationSystem>());
    registerGameScenes(engine);
}

bool LevelBench::open(const char* bench) {
    GameSetting& profile = createProfileObject(engine);
    engine.step(kDt);
    profile.m_Name_Level_Select = "Level-Factory";
    profile.m_Number_Levels = 1;
    profile.m_Type_LevelGame = GameLevel::Easy;
    if (!engine.loadScene("Level-Factory")) {
        std::fprintf(stderr, "%s: the scene 'Level-Factory' did not load\n", bench);
        return false;
    }
    // Banners, then the first wave brings the player in.
    for (int i = 0; i < 600 && !(GameManager::Instance && GameManager::Instance->m_targetPlayer &&
                                 GameManager::Instance->m_targetPlayer->activeSelf());
         ++i)
        engine.step(kDt);
    // The loop also ends after 600 steps, 10 s of game time, so the player has to be checked for
    // again.
    level = GameManager::Instance.get();
    if (!level || !level->m_targetPlayer || !level->m_targetPlayer->activeSelf()) {
        std::fprintf(stderr, "%s: the player never came in\n", bench);
        return false;
    }
    return true;
}

double percentile(std::vector<double>& ms, double share) {
    std::sort(ms.begin(), ms.end());
    // The rank is cut down to a whole index: 3000 samples at 0.99 give 2969.01, so index 2969.
    // Needs at least one sample.
    return ms[static_cast<std::size_t>(static_cast<double>(ms.size() - 1) * share)];
}

}  // namespace sl
