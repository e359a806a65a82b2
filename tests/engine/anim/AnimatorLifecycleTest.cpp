// The animator in the frame: enabled animators run in the animate stage, disabled or inactive ones
// are skipped with their state kept, destroyed ones leave the system.
#include "AnimFixture.h"

using namespace animtest;

namespace {
struct LifecycleFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        addClip({"Idle", 1, true, {{"Chest", {0, 30, 0}}}});
        useController(R"({"controller": "L", "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Idle"}]}]})");
    }
};

// Reads the chest in its update and late update: the animator runs between them.
struct StageProbe : Component {
    float yawInUpdate = 0, yawInLate = 0;
    void onUpdate() override { yawInUpdate = yawOf(*transform().findDescendant("Chest")); }
    void onLateUpdate() override { yawInLate = yawOf(*transform().findDescendant("Chest")); }
};
}  // namespace

TEST_F(LifecycleFixture, TheAnimatorRunsAfterUpdatesAndBeforeLateUpdates) {
    StageProbe& probe = hero->addComponent<StageProbe>();
    frames(1);
    EXPECT_NEAR(probe.yawInUpdate, 0.0f, 1e-3f);
    EXPECT_NEAR(probe.yawInLate, 30.0f, 1e-3f);
    EXPECT_EQ(anim->animatorCount(), 1);
}

TEST_F(LifecycleFixture, DisabledAndInactiveAnimatorsAreSkippedAndKeepTheirState) {
    seconds(0.5f);
    const float t = animator->currentState(0).normalizedTime;
    animator->setEnabled(false);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(animator->currentState(0).normalizedTime, t);
    EXPECT_EQ(anim->animatorCount(), 0);
    animator->setEnabled(true);
    hero->setActive(false);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(animator->currentState(0).normalizedTime, t);
    hero->setActive(true);
    seconds(0.5f);
    EXPECT_NEAR(animator->currentState(0).normalizedTime, t + 0.5f, 0.02f);
}

TEST_F(LifecycleFixture, ADestroyedAnimatorLeavesTheSystem) {
    frames(1);
    engine.destroy(*hero);
    frames(2);
    EXPECT_EQ(anim->animatorCount(), 0);
}

TEST(AnimatorWithoutSystem, WarnsOnceAndDoesNotPlay) {
    Engine engine;
    Log::resetCounters();
    GameObject& o = engine.createObject("Lonely");
    o.addComponent<Animator>();
    engine.runFrames(3, kFrame);
    EXPECT_EQ(Log::warningCount(), 1u);
    EXPECT_NE(Log::recentProblems().back().find("no animation system"), std::string::npos);
}
