#pragma once
namespace sl {

class Engine;
struct MapLayout;

// Builds a map's level scene from its layout: ground, walls and cover, lights and camera, spawn and
// start points, the object pool with its enemies, health boxes and effects, the two player models,
// the level controller, the wave manager, the level screen and the dialogs.
void buildLevelScene(Engine& engine, const MapLayout& layout);

}  // namespace sl
