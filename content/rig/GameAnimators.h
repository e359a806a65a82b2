#pragma once
// The game's animator set-up: its clips, where its controller files are, and an animator for a
// humanoid built by buildHumanoidRig.
//
// Controllers: "player" (the player soldier), "enemy" (enemy soldiers), "gate" (the combat gate),
// the data files "animators/<name>.json", found by the asset search.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"

#include <filesystem>
#include <string_view>

namespace sl {

class Engine;
class GameObject;

// Where the named controller's file is: through the engine's text assets, or the usual asset
// search of an installed game when the engine has none. Empty (logged) when it is missing.
std::filesystem::path animatorFile(Engine& engine, std::string_view controllerName);

// Adds every clip of the game to the system's library; a second call does nothing.
void addGameClips(AnimationSystem& system);

// An animator on `root` (a rig from buildHumanoidRig) with the humanoid avatar and the named
// controller; the clips are added first if they are not there yet.
Animator& addHumanoidAnimator(GameObject& root, AnimationSystem& system, std::string_view controllerName);

}  // namespace sl
