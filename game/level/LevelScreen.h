#pragma once
// Small services the level's components share: the look of the second soldier model and the
// global volume.
#include <memory>
#include <string>

namespace sl {

class Engine;
class GameObject;
struct Material;

namespace LevelScreen {

// Gives the uniform of a soldier model (the parts "Part_Shirt" and "Part_Pants" under its first
// child) another look; skin, hair and gear keep theirs.
void setSoldierLook(GameObject& model, const std::shared_ptr<const Material>& look);
// The global audio volume, 0 .. 1 (the sound toggle); nothing without an audio device.
void setGlobalVolume(Engine& engine, float volume);

}  // namespace LevelScreen
}  // namespace sl
