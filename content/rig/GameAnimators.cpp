#include "content/rig/GameAnimators.h"

#include "content/rig/HumanoidRig.h"
#include "content/rig/clips/GameClips.h"
#include "engine/core/GameObject.h"

#include <string>

namespace sl {

std::filesystem::path animatorFile(std::string_view controllerName) {
    return std::filesystem::path(STORMLINE_SOURCE_DIR) / "content" / "animators" / (std::string(controllerName) + ".json");
}

void addGameClips(AnimationSystem& system) {
    if (system.clips().find("Idle")) return;
    clips::addGameClips(system.clips());
}

Animator& addHumanoidAnimator(GameObject& root, AnimationSystem& system, std::string_view controllerName) {
    addGameClips(system);
    Animator& animator = root.addComponent<Animator>();
    animator.setAvatar(HumanoidRig::avatar());
    animator.setController(system.loadController(animatorFile(controllerName)));
    return animator;
}

}  // namespace sl
