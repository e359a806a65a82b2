#include "content/rig/GameAnimators.h"

#include "content/rig/HumanoidRig.h"
#include "content/rig/clips/GameClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"

#include <string>

namespace sl {

std::filesystem::path animatorFile(std::string_view controllerName) {
    return std::filesystem::path(STORMLINE_SOURCE_DIR) / "content" / "animators" / (std::string(controllerName) + ".json");
}

std::filesystem::path animatorFile(std::string_view controllerName, const TextAssets* assets) {
    if (!assets) return animatorFile(controllerName);
    auto relative = std::filesystem::path("animators") / (std::string(controllerName) + ".json");
    if (auto found = assets->findFile(relative)) {
        Log::debug("animator controller '{}' read from {}", controllerName, found->string());
        return *found;
    }
    Log::error("animator controller '{}' is missing (searched {} asset directories)", controllerName,
               assets->searchDirs().size());
    return animatorFile(controllerName);
}

void addGameClips(AnimationSystem& system) {
    if (system.clips().find("Idle")) return;
    clips::addGameClips(system.clips());
}

Animator& addHumanoidAnimator(GameObject& root, AnimationSystem& system, std::string_view controllerName) {
    addGameClips(system);
    Animator& animator = root.addComponent<Animator>();
    animator.setAvatar(HumanoidRig::avatar());
    animator.setController(system.loadController(animatorFile(controllerName, root.engine().service<TextAssets>())));
    return animator;
}

}  // namespace sl
