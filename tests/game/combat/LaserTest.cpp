// The laser sight: its length to the first solid surface, the end glow, and the points.
#include "CombatFixture.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/laser.h"

using namespace sl;
using sl::testing::CombatTest;

namespace {

struct LaserTest : CombatTest {
    laser* beam = nullptr;
    LineRenderer* line = nullptr;
    ParticleSystem* glow = nullptr;

    // The glow hangs on a child of the emitter and does not play on enable, so a playing glow was
    // started either by the beam or by the test itself.
    void SetUp() override {
        CombatTest::SetUp();
        GameObject& emitter = engine.createObject("Laser");
        emitter.transform().setPosition({0, 1, 0});
        line = &emitter.addComponent<LineRenderer>();
        beam = &emitter.addComponent<laser>();
        beam->laserWidth = 0.02f;
        GameObject& spot = engine.createObject("Spot", &emitter.transform());
        ParticleSettings s;
        s.looping = true;
        s.playOnEnable = false;
        glow = &spot.addComponent<ParticleSystem>(s);
    }
};

}  // namespace

TEST_F(LaserTest, TheBeamRunsItsFullLengthInTheOpenAndStopsTheGlow) {
    // Started by hand, so that finding it stopped after the step proves the beam switched it off.
    glow->play();
    step(0.02f);
    EXPECT_EQ(beam->pointCount(), 50);
    EXPECT_EQ(line->positionCount(), 50);
    EXPECT_FLOAT_EQ(line->startWidth, 0.02f);
    EXPECT_FALSE(glow->isPlaying());
    EXPECT_EQ(line->startColor, (Rgba{1, 0, 0, 1}));
}

TEST_F(LaserTest, AWallAtTenAndAHalfGivesTwelvePointsAndTheGlowOnTheWallThroughATrigger) {
    wall({0, 1, 11}, {4, 4, 1});  // its face at 10.5
    // This trigger spans z 4 to 6, right across the beam. Had it counted as a surface, the beam
    // would end at 4 and the point count and glow position below would differ.
    GameObject& volume = engine.createObject("Volume");
    volume.transform().setPosition({0, 1, 5});
    volume.addComponent<BoxCollider>(Vector3{2, 2, 2}).setTrigger(true);
    step(0.02f);
    EXPECT_EQ(beam->pointCount(), 12) << "10.5 rounds to the even 10, plus 2";
    EXPECT_TRUE(glow->isPlaying());
    EXPECT_NEAR(glow->transform().position().z, 10.5f, 1e-4f);
}

TEST_F(LaserTest, WithoutNoiseThePointsLieOnTheAxisOneUnitApartAndWithNoiseWithinIt) {
    beam->noise = 0;
    step(0.02f);
    // Point i belongs at z = i on the emitter's axis at height 1, so point 3 is expected at (0, 1,
    // 3).
    for (int i = 0; i < line->positionCount(); ++i)
        EXPECT_NEAR((line->position(i) - Vector3{0, 1, static_cast<float>(i)}).magnitude(), 0.0f, 1e-4f) << i;
    beam->noise = 0.25f;
    step(0.02f);
    EXPECT_NEAR((line->position(0) - Vector3{0, 1, 0}).magnitude(), 0.0f, 1e-6f) << "the first point is exact";
    // Takes the greatest offset on any single axis, not the length of the offset, because noise
    // bounds each axis by itself. The loop starts at 1 since the first point has no noise. The
    // upper check holds the bound; the lower one fails if noise is ignored.
    float largest = 0;
    for (int i = 1; i < line->positionCount(); ++i) {
        const Vector3 d = line->position(i) - Vector3{0, 1, static_cast<float>(i)};
        largest = std::max({largest, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    }
    EXPECT_LE(largest, 0.25f);
    EXPECT_GT(largest, 0.05f) << "the beam shimmers";
}
