// Which way each moving clip carries the soldier: sideways clips go the side they are named for.
#include "RigFixture.h"

using namespace rigtest;

TEST_F(RigFixture, EveryMovingClipCarriesTheSoldierTheWayItIsNamed) {
    struct Case {
        const char* clip;
        Vector3 direction;  // in the soldier's own space
    };
    const Case cases[] = {
        {"WalkForward", {0, 0, 1}},          {"RunForward", {0, 0, 1}},           {"Sprint", {0, 0, 1}},
        {"WalkBackward", {0, 0, -1}},        {"RunBackward", {0, 0, -1}},         {"StrafeRight", {1, 0, 0}},
        {"StrafeLeft", {-1, 0, 0}},          {"RunStrafeRight", {1, 0, 0}},       {"RunStrafeLeft", {-1, 0, 0}},
        {"CrouchStrafeRight", {1, 0, 0}},    {"CrouchStrafeLeft", {-1, 0, 0}},    {"CoverCrouchMoveRight", {1, 0, 0}},
        {"CoverCrouchMoveLeft", {-1, 0, 0}}, {"CoverStandMoveRight", {1, 0, 0}},  {"CoverStandMoveLeft", {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto clip = anim->clips().find(c.clip);
        ASSERT_TRUE(clip) << c.clip;
        const Vector3 v = clip->rootVelocityAt(0.5f);
        EXPECT_GT(Vector3::dot(v.normalized(), c.direction), 0.99f) << c.clip << " moves " << v.x << ", " << v.z;
    }
}
