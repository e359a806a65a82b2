#include "PhysicsFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

using namespace sl;
using sl::test::PhysicsFixture;

namespace {

constexpr float kFrame = 1.0f / 60;

// The fixture world plus a walker (radius 0.4, height 1.8, feet at its position) standing at
// `start`, with a 0.25 m step, a 0.6 m block and a 1 m platform nearby.
struct Walk : PhysicsFixture {
    CharacterController* cc = nullptr;
    explicit Walk(const Vector3& start) {
        box("step", {-2, 0.125f, -10}, {2, 0.25f, 2}, true);
        box("block", {2, 0.3f, -10}, {2, 0.6f, 2}, true);
        box("platform", {0, 0.5f, 13}, {4, 1, 4}, true);
        GameObject& o = engine.createObject("walker");
        o.transform().setPosition(start);
        cc = &o.addComponent<CharacterController>(0.4f, 1.8f, Vector3{0, 0.9f, 0});
        engine.step(kFrame);
    }
    // Moves like a game would: `velocity` across the ground, plus gravity, for `frames` frames.
    void walk(const Vector3& velocity, int frames) {
        float fall = 0;
        for (int i = 0; i < frames; ++i) {
            fall = cc->onGround() ? -9.81f * kFrame : fall - 9.81f * kFrame;
            cc->move((velocity + Vector3{0, fall, 0}) * kFrame);
            engine.step(kFrame);
        }
    }
    Vector3 feet() const { return cc->transform().position(); }
};

}  // namespace

TEST(CharacterControllers, StandsOnTheFloorAndIsOnTheGround) {
    Walk w({0, 0.5f, -3});
    w.walk({}, 60);
    EXPECT_TRUE(w.cc->onGround());
    EXPECT_NEAR(w.feet().y, 0.0f, w.cc->contactGap() + 1e-3f);
    EXPECT_TRUE(w.cc->lastContacts() & kTouchedBelow);
}

TEST(CharacterControllers, WalkingIntoAWallStopsAtItAndSlidesAlong) {
    Walk w({2, 0, 0});
    w.walk({3, 0, 0}, 90);  // 4.5 m towards wall A at x = 4.5
    EXPECT_NEAR(w.feet().x, 4.5f - 0.4f - w.cc->contactGap(), 0.01f);
    EXPECT_TRUE(w.cc->lastContacts() & kTouchedSides);
    EXPECT_TRUE(w.cc->onGround());
    const float x = w.feet().x;
    w.walk({3, 0, 3}, 30);  // diagonally: blocked in x, slides 1.5 m in z
    EXPECT_NEAR(w.feet().x, x, 0.01f);
    EXPECT_NEAR(w.feet().z, 1.5f, 0.05f);
}

TEST(CharacterControllers, ClimbsAStepButNotABlockTallerThanTheStepOffset) {
    Walk onStep({-2, 0, -7});
    onStep.walk({0, 0, -3}, 60);  // onto the 0.25 m step (z -11 .. -9)
    EXPECT_NEAR(onStep.feet().y, 0.25f, 0.03f);
    EXPECT_LT(onStep.feet().z, -9.5f);
    EXPECT_TRUE(onStep.cc->onGround());

    Walk atBlock({2, 0, -7});
    atBlock.walk({0, 0, -3}, 60);  // into the 0.6 m block
    EXPECT_NEAR(atBlock.feet().y, 0.0f, 0.03f);
    EXPECT_NEAR(atBlock.feet().z, -9.0f + 0.4f + atBlock.cc->contactGap(), 0.02f);
}

TEST(CharacterControllers, WalkingOffALedgeLeavesTheGroundThenLands) {
    Walk w({0, 1, 13});
    w.walk({}, 10);
    ASSERT_TRUE(w.cc->onGround());
    EXPECT_NEAR(w.feet().y, 1.0f, 0.03f);
    bool leftGround = false;
    for (int i = 0; i < 80 && !leftGround; ++i) {
        w.walk({3, 0, 0}, 1);
        leftGround = !w.cc->onGround();
    }
    EXPECT_TRUE(leftGround) << "grounded turns false past the edge at x = 2";
    EXPECT_GT(w.feet().x, 2.0f);
    w.walk({}, 60);
    EXPECT_TRUE(w.cc->onGround());
    EXPECT_NEAR(w.feet().y, 0.0f, 0.03f);
}

TEST(CharacterControllers, WalksUpTheRampWithinItsSlopeLimitButNotBeyond) {
    Walk up({-5, 0, 0});
    up.walk({-2, 0, 0}, 90);  // 3 m towards -x, onto the 26.6 degree ramp
    const float x = up.feet().x;
    EXPECT_LT(x, -7.5f);
    // A sphere resting on a slope: its lowest point floats r (1 / cos - 1) above the surface, plus
    // the skin measured along the normal.
    const float cosSlope = 0.8944272f;
    const float hover = 0.4f * (1 / cosSlope - 1) + up.cc->contactGap() / cosSlope;
    EXPECT_NEAR(up.feet().y, (-6 - x) / 2 + hover, 0.01f) << "on the ramp's surface";
    EXPECT_TRUE(up.cc->onGround());

    Walk steep({-5, 0, 0});
    steep.cc->setMaxSlope(20);
    steep.cc->setStepHeight(0);
    steep.walk({-2, 0, 0}, 90);
    EXPECT_LT(steep.feet().y, 0.15f) << "a ramp steeper than the limit is a wall";
}

TEST(CharacterControllers, DisabledControllerNeitherMovesNorCollides) {
    Walk w({2, 0, 0});
    w.cc->setEnabled(false);
    EXPECT_EQ(w.cc->move({10, 0, 0}), kTouchedNothing);
    EXPECT_NEAR(w.feet().x, 2.0f, 1e-5f);
    // Animation moves the object through the wall; nothing pushes it back.
    w.cc->transform().setPosition({5, 0, 0});
    w.engine.runFrames(3, kFrame);
    RayHit hit;
    EXPECT_FALSE(w.physics->castRay({5, 1, -3}, {0, 0, 1}, 2.5f, Triggers::Include, hit, Layers::kAll));
    // Switched on inside the wall, the capsule is pushed out of it on its first move.
    w.cc->setEnabled(true);
    w.walk({}, 1);
    const float x = w.feet().x;
    EXPECT_TRUE(x <= 4.5f - 0.4f + 0.01f || x >= 5.5f + 0.4f - 0.01f) << "feet at x = " << x;
    EXPECT_TRUE(w.physics->castRay({x, 1, -3}, {0, 0, 1}, 5, Triggers::Include, hit, Layers::kAll));
    EXPECT_EQ(hit.collider.get(), w.cc);
}

TEST(CharacterControllers, HeightAndCentreChangeEveryFrameInPlace) {
    Walk w({0, 0, -3});
    RayHit hit;
    ASSERT_TRUE(w.physics->castRay({0, 5, -3}, {0, -1, 0}, 10, Triggers::Skip, hit));
    EXPECT_NEAR(hit.point.y, 1.8f, 0.03f);
    // Crouching: a shorter capsule with a lower centre, seen by the next query at once.
    w.cc->setHeight(1.0f);
    w.cc->setCenter({0, 0.5f, 0});
    ASSERT_TRUE(w.physics->castRay({0, 5, -3}, {0, -1, 0}, 10, Triggers::Skip, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
    EXPECT_NEAR(w.cc->bounds().extents.y, 0.5f, 1e-5f);
    w.walk({}, 5);
    EXPECT_TRUE(w.cc->onGround());
    // Standing up inside a low space pushes the capsule out rather than leaving it stuck.
    w.cc->setHeight(2.2f);
    w.cc->setCenter({0, 1.1f, 0});
    w.walk({}, 5);
    EXPECT_NEAR(w.feet().y, 0.0f, 0.03f);
}

TEST(CharacterControllers, TriggerVolumesSeeTheController) {
    struct Count : Component {
        int enters = 0, exits = 0;
        void onTriggerEnter(Collider& c) override { enters += c.gameObject().compareTag("Player"); }
        void onTriggerExit(Collider& c) override { exits += c.gameObject().compareTag("Player"); }
    };
    Walk w({0, 0, -3});
    w.cc->gameObject().setTag("Player");
    auto& count = w.volume->gameObject().addComponent<Count>();
    w.walk({0, 0, -3}, 60);  // into the volume at z -5 .. -7
    EXPECT_EQ(count.enters, 1);
    w.cc->setEnabled(false);  // parkour: the capsule is switched off
    w.engine.step(kFrame);
    EXPECT_EQ(count.exits, 1);
}

TEST(CharacterControllers, NonFiniteMoveIsRefused) {
    Walk w({0, 0, -3});
    const Vector3 before = w.feet();
    Log::resetCounters();
    EXPECT_EQ(w.cc->move({std::numeric_limits<float>::quiet_NaN(), 0, 0}), kTouchedNothing);
    EXPECT_EQ(w.cc->move({0, INFINITY, 0}), kTouchedNothing);
    EXPECT_EQ(Log::errorCount(), 2u);
    EXPECT_EQ(w.feet(), before);
}
