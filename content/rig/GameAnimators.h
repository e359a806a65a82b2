#pragma once
// The game's animator set-up: its clips, where its controller files are, and an animator for a
// humanoid built by buildHumanoidRig.
//
// Controllers: "player" (the player soldier), "enemy" (enemy soldiers), "gate" (the combat gate),
// in content/animators/<name>.json of the source tree, installed as animators/<name>.json of the
// game's data directory.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"

#include <filesystem>
#include <string_view>

namespace sl {

class GameObject;

class TextAssets;

// The controller's file in the source tree.
std::filesystem::path animatorFile(std::string_view controllerName);
// The controller's file in the first asset directory of `assets` that has it (the source tree's
// file when `assets` is null or none has it, with an error).
std::filesystem::path animatorFile(std::string_view controllerName, const TextAssets* assets);

// Adds every clip of the game to the system's library; a second call does nothing.
void addGameClips(AnimationSystem& system);

// An animator on `root` (a rig from buildHumanoidRig) with the humanoid avatar and the named
// controller; the clips are added first if they are not there yet.
Animator& addHumanoidAnimator(GameObject& root, AnimationSystem& system, std::string_view controllerName);

}  // namespace sl
