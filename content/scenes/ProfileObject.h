#pragma once
#include "game/profile/GameLevel.h"

#include <string>

namespace sl {

class Engine;
class GameSetting;

// The profile object as the menu scene has it: the profile, its balance tables and the ads
// controller, with the maps whose star lists it reads. The first one of a run survives every scene
// change; a later one removes itself.
// Also makes the save-problem notice (below).
GameSetting& createProfileObject(Engine& engine);

// The banner at the top of the screen that tells the player a save failed (once per session, with
// the reason); made once, it lives across scene changes.
void createSaveProblemNotice(Engine& engine);

// Straight into a map without the menu (the command line): the profile as the menu leaves it when
// this map is played at this level and difficulty, including the full health of the soldier in use
// from the soldier table. Call once the profile has loaded (a frame after createProfileObject).
void chooseLevelAsTheMenuWould(GameSetting& profile, const std::string& map, int level, GameLevel difficulty);

}  // namespace sl
