#pragma once
// The animation system: runs every enabled animator once per frame in the engine's animate stage,
// in the order the animators were enabled, with the frame's scaled delta time. It also holds the
// clip library that controllers name, and loads controllers (each file once; animators share it).
//
//   auto& anim = engine.addSystem(std::make_unique<AnimationSystem>());
//   registerMyClips(anim.clips());
//   animator.setController(anim.loadController(assets.locateData("animators/hero.json")));
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/EngineSystem.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AnimationSystem : public EngineSystem {
public:
    ClipLibrary& clips() { return clips_; }
    const ClipLibrary& clips() const { return clips_; }

    // The controller read from `file`, loaded on first use and cached by path. Never null: a file
    // that cannot be read gives a controller with no layers (and an error in the log).
    std::shared_ptr<const AnimatorController> loadController(const std::filesystem::path& file);

    void onAnimate(Engine& engine, float deltaTime) override;
    int animatorCount() const;

    // Animators join when enabled and leave when disabled or destroyed (Animator does this).
    void add(Animator& animator);
    void remove(Animator& animator);

private:
    ClipLibrary clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::vector<Animator*> animators_;  // a removed entry is nulled during a pass and dropped after it
    bool running_ = false;
    bool removedDuringRun_ = false;
};

}  // namespace sl
