/*
 * Checks the two steps that put a UI rectangle on the screen: the canvas turns the screen size
 * into a scale, then anchors, pivot, position and size delta place each rectangle inside its
 * parent. The tests start from a 1280 x 720 screen at scale 1, where canvas units equal pixels,
 * and some then switch to 2560 x 1440 to tell the two units apart. Screen y counts up from the
 * bottom. Rectangles are read straight after a setter, usually with no frame in between, so layout
 * has to be current as soon as it is asked for.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sl;
using sl::testing::UiRig;

namespace {
// x and y are the lower left corner. A failure is reported at the lines in here, so the test that
// loops over a table adds a SCOPED_TRACE to tell its cases apart.
void expectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}
}  // namespace

// The scale blends the base-2 logs of width / 1280 and height / 720 by the match value. For 1280 x
// 1440 the logs are 0 and 1, so a match of 0.5 gives 2^0.5, about 1.414, where a plain average
// would give 1.5.
TEST(CanvasScale, FollowsTheScreenAgainstTheReferenceResolution) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},   // the reference itself
        {{2560, 1440}, 0.0f, 2.0f},  // same shape, twice as big
        {{2560, 1440}, 1.0f, 2.0f},
        {{1920, 1080}, 0.5f, 1.5f},
        {{1280, 1440}, 0.0f, 1.0f},             // taller screen, width matched
        {{1280, 1440}, 1.0f, 2.0f},             // height matched
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},  // blended in log space
        {{640, 720}, 0.5f, std::sqrt(0.5f)},
        {{0, 720}, 0.5f, 1.0f},  // a bad size scales by 1
    };
    // One rig serves the whole table because scaleFactorFor takes the screen size as an argument,
    // so the rig's own screen stays as it was.
    UiRig rig;
    for (const Case& c : cases) {
        rig.canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(rig.canvas.scaleFactorFor(c.screen), c.expected, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // In this mode neither the screen's shape nor the match value left by the last case has a say.
    rig.canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    rig.canvas.constantScaleFactor = 1.25f;
    EXPECT_FLOAT_EQ(rig.canvas.scaleFactorFor({3000, 100}), 1.25f);
}

TEST(CanvasScale, TheScreenSizeRescalesTheTreeAtOnce) {
    UiRig rig;
    // RectSpec::at uses the anchor as the pivot too, so the object's top right corner sits 10
    // units inside the screen's: left edge 1280 - 10 - 100, bottom edge 720 - 10 - 50.
    RectTransform& corner = createUiObject(rig.root, "corner", RectSpec::at({1, 1}, {-10, -10}, {100, 50}));
    expectRect(corner.screenRect(), 1280 - 110, 720 - 60, 100, 50);
    rig.ui.setScreenSize(2560, 1440);
    EXPECT_FLOAT_EQ(rig.canvas.scaleFactor(), 2.0f);
    expectRect(corner.screenRect(), 2560 - 220, 1440 - 120, 200, 100);
    // The root's own rectangle is in canvas units, so it keeps the reference size while the screen
    // doubles.
    expectRect(rig.root.getComponent<RectTransform>()->rect(), 0, 0, 1280, 720);
}

// The size is the anchors' span of the parent plus the size delta, and the pivot is offset from
// its place within that span. For "stretched across", the width is 400 - 20 = 380 and the pivot is
// at x = 100 + 200 = 300, so the left edge is 300 - 190 = 110. The top is the parent's, 250, so
// the bottom is 220.
TEST(RectLayout, AnchorsPivotPositionAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* what;
        RectSpec place;
        UiRect expected;  // screen pixels inside a 400 x 200 parent at (100, 50)
    };
    // The margins given to RectSpec::fill run left, bottom, right, top: 10, 20, 30, 40 leave 400 -
    // 40 by 200 - 60.
    const Case cases[] = {
        {"centred point anchor", RectSpec::at({0.5f, 0.5f}, {0, 0}, {40, 20}), {280, 140, 40, 20}},
        {"bottom left corner", RectSpec::at({0, 0}, {0, 0}, {40, 20}), {100, 50, 40, 20}},
        {"top right with offset", RectSpec::at({1, 1}, {-5, -5}, {40, 20}), {455, 225, 40, 20}},
        {"point anchor, other pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, 0}, {40, 20}}, {310, 130, 40, 20}},
        {"stretched with margins", RectSpec::fill(10, 20, 30, 40), {110, 70, 360, 140}},
        {"stretched across, fixed height at the top",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 30}},
         {110, 220, 380, 30}},
        {"stretched along the bottom, pivot at its left",
         {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {-20, 30}},
         {100, 50, 380, 30}},
        {"anchor region, pivot in its middle",
         {{0.25f, 0}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {200, 50, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiRig rig;
        RectTransform& parent = createUiObject(rig.root, "parent", RectSpec::at({0, 0}, {100, 50}, {400, 200}));
        // With its pivot in the lower left, the parent's corner is exactly at (100, 50), which the
        // expected values build on.
        parent.setPivot({0, 0});
        RectTransform& child = createUiObject(parent.gameObject(), "child", c.place);
        expectRect(child.screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        const Vector2 s = child.size();
        EXPECT_NEAR(s.x, c.expected.width, 1e-3);
        EXPECT_NEAR(s.y, c.expected.height, 1e-3);
    }
}

TEST(RectLayout, AChildFollowsItsParentWhenTheParentChanges) {
    UiRig rig;
    RectTransform& panel = createUiObject(rig.root, "panel", RectSpec::at({0.5f, 0.5f}, {0, 0}, {200, 100}));
    RectTransform& badge = createUiObject(panel.gameObject(), "badge", RectSpec::at({1, 1}, {0, 0}, {10, 10}));
    // Anchored at the panel's top right corner with its own top right corner there.
    expectRect(badge.screenRect(), 740 - 10, 410 - 10, 10, 10);
    // The panel grows about its centre, so 200 extra units move its right edge, and the badge, by
    // only 100.
    panel.setSizeDelta({400, 100});
    expectRect(badge.screenRect(), 840 - 10, 410 - 10, 10, 10);
    panel.setAnchoredPosition({-100, 0});
    expectRect(badge.screenRect(), 740 - 10, 410 - 10, 10, 10);
}

TEST(RectLayout, SetSizeAccountsForStretchedAnchors) {
    UiRig rig;
    RectTransform& bar = createUiObject(rig.root, "bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}});
    EXPECT_FLOAT_EQ(bar.size().x, 1280);
    // The parent already gives the bar 1280 units of width, so setSize has to store the
    // difference, 1000 - 1280, as the size delta.
    bar.setSize({1000, 40});
    EXPECT_FLOAT_EQ(bar.sizeDelta().x, -280);
    EXPECT_FLOAT_EQ(bar.size().x, 1000);
}

TEST(RectLayout, ScreenAndLocalPointsConvertBothWays) {
    UiRig rig;
    rig.ui.setScreenSize(2560, 1440);  // canvas scale 2
    RectTransform& stick = createUiObject(rig.root, "stick", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 150}, {160, 160}});
    EXPECT_EQ(stick.screenPosition(), (Vector2{400, 300}));
    Vector2 local;
    ASSERT_TRUE(stick.screenPointToLocalPoint({400, 300}, local));
    EXPECT_NEAR(local.x, 0, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    ASSERT_TRUE(stick.screenPointToLocalPoint({560, 260}, local));
    EXPECT_NEAR(local.x, 80, 1e-4) << "160 screen pixels are 80 canvas units at scale 2";
    EXPECT_NEAR(local.y, -20, 1e-4);
    const Vector2 back = stick.localPointToScreenPoint(local);
    EXPECT_NEAR(back.x, 560, 1e-3);
    EXPECT_NEAR(back.y, 260, 1e-3);
    // Half the width is 80 units, or 160 pixels at scale 2, so these two points lie one pixel
    // inside and one pixel outside the edge.
    EXPECT_TRUE(stick.containsScreenPoint({400 + 159, 300}));
    EXPECT_FALSE(stick.containsScreenPoint({400 + 161, 300}));
    EXPECT_EQ(stick.pixelScale(), (Vector2{2, 2}));

    // A local scale on the object scales it about its pivot.
    stick.transform().setLocalScale({0.5f, 0.5f, 1});
    // The local scale of 0.5 cancels the canvas scale of 2: 160 units become 160 pixels, and 40
    // pixels from the pivot are 40 local units.
    expectRect(stick.screenRect(), 400 - 80, 300 - 80, 160, 160);
    ASSERT_TRUE(stick.screenPointToLocalPoint({440, 300}, local));
    EXPECT_NEAR(local.x, 40, 1e-4);
}

TEST(RectLayout, TheCanvasIgnoresMovesOfItsOwnTransform) {
    UiRig rig;
    RectTransform& box = createUiObject(rig.root, "box", RectSpec::at({0, 0}, {0, 0}, {10, 10}));
    rig.root.transform().setLocalPosition({500, 500, 0});
    // The frame gives the canvas a chance to take the move in, so the check also covers a late
    // update.
    rig.frame();
    expectRect(box.screenRect(), 0, 0, 10, 10);
}

TEST(RectLayout, APivotCanBePutOnAScreenPoint) {
    UiRig rig;
    rig.ui.setScreenSize(2560, 1440);  // canvas scale 2
    RectTransform& panel = createUiObject(rig.root, "panel", RectSpec::fill(100, 100, 100, 100));
    // The bar stretches along the panel's right edge with its pivot at the bottom centre, so the
    // conversion has to go through a stretched anchor, an offset parent and the canvas scale.
    RectTransform& bar = createUiObject(panel.gameObject(), "bar", {{1, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {60, -40}});
    ASSERT_TRUE(bar.setScreenPosition({1000, 700}));
    const Vector2 p = bar.screenPosition();
    EXPECT_NEAR(p.x, 1000, 1e-3);
    EXPECT_NEAR(p.y, 700, 1e-3);
    // Setting the parent's position again must not pull the bar back to its anchor: the new place
    // has to be held in the bar's own layout values.
    panel.setAnchoredPosition({0, 0});  // unchanged layout: the bar stays put
    EXPECT_NEAR(bar.screenPosition().x, 1000, 1e-3);
}
