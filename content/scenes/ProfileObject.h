#pragma once
namespace sl {

class Engine;
class GameSetting;

// The profile object as the menu scene has it: the profile, its balance tables and the ads
// controller, with the maps whose star lists it reads. The first one of a run survives every scene
// change; a later one removes itself.
GameSetting& createProfileObject(Engine& engine);

}  // namespace sl
