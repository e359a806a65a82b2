/*
 * Runs the registered animators each frame and caches controllers by path. Animators may come and
 * go while the pass is running, so removal then only nulls the entry and the list is compacted
 * once the pass ends.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

namespace sl {

std::shared_ptr<const AnimatorController> AnimationSystem::loadController(const std::filesystem::path& file) {
    // Normalised so that "a/../b.json" and "b.json" share one cache entry.
    const std::string key = file.lexically_normal().string();
    auto it = controllers_.find(key);
    if (it != controllers_.end()) return it->second;
    auto controller = AnimatorController::load(file, clips_);
    controllers_.emplace(key, controller);
    return controller;
}

void AnimationSystem::onAnimate(Engine&, float deltaTime) {
    running_ = true;
    // Index loop: an animator enabled during the pass (by an IK callback, say) runs next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled()) a->evaluate(deltaTime);
    }
    running_ = false;
    if (removedDuringRun_) {
        std::erase(animators_, nullptr);
        removedDuringRun_ = false;
    }
}

int AnimationSystem::animatorCount() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimationSystem::add(Animator& animator) {
    // A second entry would evaluate the animator twice a frame.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing here would shift later entries down, making the running loop skip one and read past
    // the end of the shortened list.
    if (running_) {
        *it = nullptr;
        removedDuringRun_ = true;
    } else {
        animators_.erase(it);
    }
}

}  // namespace sl
