#pragma once
// Registers every scene the game has with the engine: the menu, the story, and one level scene per
// map of the catalogue (so the engine's text assets must be set first).
namespace sl {

class Engine;

void registerGameScenes(Engine& engine);

}  // namespace sl
