#pragma once
// An engine with the animation system and the game's clips, and soldiers built on the game's rig.
#include "content/rig/GameAnimators.h"
#include "content/rig/HumanoidRig.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"

#include <gtest/gtest.h>

namespace rigtest {

using namespace sl;

inline constexpr float kFrame = 1.0f / 60.0f;

struct RigFixture : ::testing::Test {
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    Engine engine;
    AnimationSystem* anim = nullptr;

    void SetUp() override {
        Log::resetCounters();
        engine.setService<TextAssets>(&assets);
        anim = &engine.addSystem(std::make_unique<AnimationSystem>());
        addGameClips(*anim);
    }

    GameObject& soldier(const std::string& name = "Soldier") {
        GameObject& root = engine.createObject(name);
        buildHumanoidRig(root);
        return root;
    }

    Animator& animated(GameObject& root, const char* controller) {
        return addHumanoidAnimator(root, *anim, controller);
    }

    void seconds(float s) { engine.runSeconds(s, kFrame); }
    void frames(int n) { engine.runFrames(n, kFrame); }

    // Runs frames until `done` holds or `limit` seconds pass; returns whether it held.
    template <typename F>
    bool runUntil(F done, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            engine.step(kFrame);
        }
        return done();
    }
};

}  // namespace rigtest
