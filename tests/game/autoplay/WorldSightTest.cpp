// What the bot sees along a line from its view: a soldier in plain sight, one behind a wall, a
// fallen one, and its own soldier, which it looks past.
#include "game/autoplay/WorldSight.h"

#include "tests/game/ai/AiFixture.h"

namespace sl::testing {
namespace {

// The yard's wall stands at x -0.5 .. 0.5, z -6 .. 6, 3 m tall; the soldier stands east of it.
class WorldSightTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        buildYard(false);
    }
};

TEST_F(WorldSightTest, SeesASoldierInPlainSightAndNotOneBehindAWall) {
    ZarnAI_Brain& enemy = soldier({5, 0, 0});
    WorldSight sight(engine);
    const Vector3 chest{5, 1.3f, 0};
    EXPECT_TRUE(sight.seesSoldierAt({12, 1.6f, 0}, chest, nullptr)) << "from the east, nothing between";
    EXPECT_TRUE(sight.seesSoldierAt({5, 1.6f, 10}, chest, nullptr)) << "from the north";
    EXPECT_FALSE(sight.seesSoldierAt({-6, 1.6f, 0}, chest, nullptr)) << "from the west, the wall between";
    EXPECT_FALSE(sight.seesSoldierAt({12, 1.6f, 4}, {5, 1.3f, 4}, nullptr)) << "no one stands there";
    EXPECT_LT(sight.clearDistance({-6, 1.6f, 0}, chest, nullptr), 6.0f) << "the wall's west face";
    EXPECT_NEAR(sight.clearDistance({6, 1.6f, 10}, {6, 1.6f, 4}, nullptr), 6.0f, 1e-3) << "a clear line";

    // Its own soldier is looked past: the eye behind it sees what lies beyond.
    ZarnAI_Brain& beyond = soldier({9, 0, 0});
    EXPECT_TRUE(sight.seesSoldierAt({12, 1.6f, 0}, {9, 1.3f, 0}, nullptr));
    EXPECT_TRUE(sight.seesSoldierAt({12, 1.6f, 0}, chest, &beyond.gameObject()))
        << "the one in front is the bot's own: looked past";

    // A fallen soldier is no longer one to shoot at.
    Health* health = enemy.getComponent<Health>();
    ASSERT_NE(health, nullptr);
    health->Takedamage(1000);
    engine.step(kDt);  // it falls in its next frame
    ASSERT_FALSE(health->alive);
    EXPECT_FALSE(sight.seesSoldierAt({12, 1.6f, 0}, chest, &beyond.gameObject()));
}

}  // namespace
}  // namespace sl::testing
