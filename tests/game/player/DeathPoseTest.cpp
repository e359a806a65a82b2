// The player's death on the real template: the soldier falls, stays down while the trigger and
// stick are still held, and stands up again when revived.
#include "PlayerFixture.h"

using namespace sl;
using sl::testing::PlayerTest;

namespace {
float headHeight(const Animator& a) { return a.boneTransform(HumanBone::Head)->position().y; }
}  // namespace

TEST_F(PlayerTest, ADeadPlayerFallsStaysDownAndStandsUpAgainOnARevive) {
    step(30);
    Animator& a = animator();
    ASSERT_NE(a.boneTransform(HumanBone::Head), nullptr);
    const float standing = headHeight(a);
    ASSERT_GT(standing, 1.3f);

    Health& health = part<Health>();
    axis("Vertical", 1);  // the player keeps pushing forwards and holding the trigger as he dies
    button("Fire", true);
    health.Takedamage(500);
    step();
    ASSERT_FALSE(health.alive);
    EXPECT_TRUE(a.getBool("Dead")) << "the death reaches the soldier's animator";
    seconds(2.5f);
    EXPECT_TRUE(a.isInState(0, "Dead")) << a.currentState(0).name;
    EXPECT_LT(headHeight(a), 0.6f) << "he lies on the ground";
    const Vector3 where = player->transform().position();
    seconds(3.0f);
    EXPECT_TRUE(a.isInState(0, "Dead")) << "and stays down: " << a.currentState(0).name;
    EXPECT_LT(headHeight(a), 0.6f);
    EXPECT_LT(Vector3::distance(where, player->transform().position()), 0.05f) << "the held stick moves no corpse";

    axis("Vertical", 0);
    button("Fire", false);
    health.Respawn();
    step();
    EXPECT_TRUE(health.alive);
    seconds(1.5f);
    EXPECT_FALSE(a.getBool("Dead"));
    EXPECT_TRUE(a.isInState(0, "Locomotion")) << a.currentState(0).name;
    EXPECT_GT(headHeight(a), standing - 0.1f) << "standing again";
}
