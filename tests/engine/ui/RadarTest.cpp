/*
 * Checks where the radar puts its dots by reading them back from the UI's draw list, and once from
 * shownDots. A RadarRig holds a radar and a tagged player; tests spawn tagged objects in the
 * world, and dots() runs a frame and picks out the quads of one colour. World x and z become right
 * and up on the disc, measured from the player, while height is dropped.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::testing::UiRig;

namespace {

// The UiRig base is built before the members, so root and engine already exist when the radar and
// the player are created from them.
struct RadarRig : UiRig {
    Radar& radar;
    GameObject& player;
    // A 200 x 200 radar centred at (640, 360), 50 world units to its rim (4 canvas units per metre).
    RadarRig()
        : radar(createUiObject(root, "Radar", RectSpec::at({0.5f, 0.5f}, {0, 0}, {200, 200}))
                    .gameObject()
                    .addComponent<Radar>()),
          player(engine.createObject("Player")) {
        // The radar finds its centre by this tag; a later test takes it away and loses the dots.
        player.setTag("Player");
        radar.range = 50;
        radar.blips.push_back({"AI", UiColor(1, 0, 0), 10});
        radar.blips.push_back({"HealthBox", UiColor(0, 1, 0), 6});
    }
    GameObject& spawn(const char* tag, Vector3 at) {
        GameObject& o = engine.createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        return o;
    }
    // Centres of the dots of one colour, in screen pixels (y up).
    std::vector<Vector2> dots(std::uint32_t rgba) {
        // The frame comes first so that the list reflects whatever the test has just changed.
        // Draw-list y counts down, so it is taken from the screen height. Colours are packed with
        // red in the top byte and alpha in the lowest, and must match exactly.
        frame();
        std::vector<Vector2> out;
        const auto& list = ui.drawList();
        for (const UiQuad& q : list.quads)
            if (q.rgba == rgba)
                out.push_back({(q.x0 + q.x1) * 0.5f, static_cast<float>(list.screenHeight) - (q.y0 + q.y1) * 0.5f});
        return out;
    }
};

void expectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

}  // namespace

TEST(Radar, TaggedObjectsAroundThePlayerBecomeDots) {
    RadarRig rig;
    rig.player.transform().setPosition({10, 0, 10});
    rig.spawn("AI", {10, 0, 35});          // 25 ahead
    rig.spawn("HealthBox", {-10, 5, 10});  // 20 to the left (height ignored)
    rig.spawn("AI", {10, 0, 70});          // 60 ahead: beyond the range
    // The disc's radius of 100 pixels stands for 50 world units, so 25 units ahead is 50 pixels
    // up. The health box is at -10 - 10 = -20 in x, so 40 pixels to the left.
    const auto enemies = rig.dots(0xFF0000FF);
    ASSERT_EQ(enemies.size(), 1u);
    expectNear(enemies[0], {640, 360 + 50});
    const auto boxes = rig.dots(0x00FF00FF);
    ASSERT_EQ(boxes.size(), 1u);
    expectNear(boxes[0], {640 - 40, 360});
    ASSERT_EQ(rig.dots(0xFFFFFFFF).size(), 1u) << "the player's own dot";
}

TEST(Radar, TheRadarTurnsWithThePlayer) {
    RadarRig rig;
    rig.spawn("AI", {0, 0, 25});                        // north of the player
    rig.player.transform().setEulerAngles({0, 90, 0});  // the player faces +x
    auto enemies = rig.dots(0xFF0000FF);
    ASSERT_EQ(enemies.size(), 1u);
    SCOPED_TRACE("north is on the left of a player facing east");
    expectNear(enemies[0], {640 - 50, 360});
    // Without the turn, world +z is up on the disc whichever way the player faces.
    rig.radar.rotateWithCenter = false;
    enemies = rig.dots(0xFF0000FF);
    ASSERT_EQ(enemies.size(), 1u);
    expectNear(enemies[0], {640, 360 + 50});
}

TEST(Radar, FarObjectsCanBePinnedToTheRim) {
    RadarRig rig;
    rig.radar.clampToEdge = true;
    rig.spawn("AI", {200, 0, 0});
    const auto enemies = rig.dots(0xFF0000FF);
    ASSERT_EQ(enemies.size(), 1u);
    // The object is 200 units away, four times the range; it keeps its direction and is pulled in
    // to the rim, 100 pixels from the centre.
    expectNear(enemies[0], {640 + 100, 360});
}

TEST(Radar, HiddenRadarsAndInactiveObjectsDrawNothing) {
    RadarRig rig;
    GameObject& pooled = rig.spawn("AI", {0, 0, 10});
    pooled.setActive(false);
    EXPECT_TRUE(rig.dots(0xFF0000FF).empty());
    pooled.setActive(true);
    EXPECT_EQ(rig.dots(0xFF0000FF).size(), 1u);
    rig.radar.hide();
    EXPECT_FALSE(rig.radar.shown());
    rig.frame();
    // Hiding takes away the disc and the player's dot as well, so the list is completely empty.
    EXPECT_TRUE(rig.ui.drawList().quads.empty());
    rig.radar.show();
    EXPECT_TRUE(rig.radar.shown());
    EXPECT_EQ(rig.dots(0xFF0000FF).size(), 1u);
}

TEST(Radar, WithoutAPlayerOnlyTheDiscIsDrawn) {
    RadarRig rig;
    // The player object still exists, but without its tag the radar has no centre to measure from,
    // and the enemy 10 units away gets no dot.
    rig.player.setTag("Untagged");
    rig.spawn("AI", {0, 0, 10});
    EXPECT_TRUE(rig.dots(0xFF0000FF).empty());
    EXPECT_EQ(rig.ui.drawList().quads.size(), 1u);
}

TEST(Radar, ShownDotsAreTheDotsItDraws) {
    RadarRig rig;
    rig.player.transform().setPosition({10, 0, 10});
    rig.spawn("AI", {10, 0, 35});          // 25 ahead
    rig.spawn("HealthBox", {-10, 5, 10});  // 20 to the left
    rig.spawn("AI", {10, 0, 70});          // beyond the range
    std::vector<RadarDot> dots;
    rig.radar.shownDots(dots);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].style->tag, "AI");
    // Points are offsets from the radar's centre, scaled so that the range of 50 units reaches
    // discRadius().
    expectNear(dots[0].point, {0, 25 * rig.radar.discRadius() / 50});
    EXPECT_EQ(dots[1].style->tag, "HealthBox");
    expectNear(dots[1].point, {-20 * rig.radar.discRadius() / 50, 0});
    rig.radar.hide();
    // The same vector is passed again while it still holds two dots, so shownDots has to empty it
    // even when there is nothing to show.
    rig.radar.shownDots(dots);
    EXPECT_TRUE(dots.empty()) << "a hidden radar shows nothing";
}
