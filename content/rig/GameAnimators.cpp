/*
 * Equips a humanoid root with an Animator in a fixed order: the clips go into the system's library
 * first, then the animator gets its avatar and a controller loaded from a JSON data file.
 */
#include "content/rig/GameAnimators.h"

#include "content/rig/HumanoidRig.h"
#include "content/rig/clips/GameClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextAssets.h"

#include <string>

namespace sl {

std::filesystem::path animatorFile(Engine& engine, std::string_view controllerName) {
    const std::string path = "animators/" + std::string(controllerName) + ".json";
    if (TextAssets* assets = engine.service<TextAssets>()) return assets->locateData(path);
    TextAssets installed(TextAssets::defaultSearchDirs({}));
    return installed.locateData(path);
}

void addGameClips(AnimationSystem& system) {
    // One clip, Idle, stands for the whole set, so a library that already has it gets none of the
    // others added.
    if (system.clips().find("Idle")) return;
    clips::addGameClips(system.clips());
}

Animator& addHumanoidAnimator(GameObject& root, AnimationSystem& system, std::string_view controllerName) {
    addGameClips(system);
    Animator& animator = root.addComponent<Animator>();
    animator.setAvatar(HumanoidRig::avatar());
    animator.setController(system.loadController(animatorFile(root.engine(), controllerName)));
    return animator;
}

}  // namespace sl
