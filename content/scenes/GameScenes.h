#pragma once
// Registers every scene the game has with the engine.
namespace sl {

class Engine;

void registerGameScenes(Engine& engine);

}  // namespace sl
