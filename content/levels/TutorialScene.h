#pragma once
namespace sl {

class Engine;

// The scene's name, as the menu and the scene registry know it.
inline constexpr const char* kTutorialScene = "Tutorial";

// The training yard: the player at the start, three instruction panels, the marked spot in the
// gateway, the gate that opens while the player stands in it, the enemy in the yard beyond, the
// prompts and the completion panel, and the level screen (its controls, pause and loading screen).
void buildTutorialScene(Engine& engine);

}  // namespace sl
