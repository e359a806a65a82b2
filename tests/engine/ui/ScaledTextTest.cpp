// Text under a scale animation (the level banners zoom in and out): its glyphs stay at a few sizes
// in the atlas while its quads follow the scale, and text at rest is drawn exactly as before.
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace sl;
using sl::testing::Ink;
using sl::testing::inkOf;
using sl::testing::UiRig;

namespace {

// A banner like the level's: a strip centred on the screen holding a large centred label; the
// strip is what an animation scales.
struct Banner {
    RectTransform& strip;
    Text& label;
};
Banner makeBanner(UiRig& rig, std::string text = "Wave 1") {
    RectTransform& strip = createUiObject(rig.root, "Strip", RectSpec::at({0.5f, 0.5f}, {0, 0}, {800, 140}));
    Text& label = createText(strip.gameObject(), "Banner_Text", RectSpec::at({0.5f, 0.5f}, {0, 6}, {740, 100}),
                             std::move(text), 66, TextAlignment::MiddleCenter);
    return {strip, label};
}

void setScale(Banner& b, float s) { b.strip.transform().setLocalScale({s, s, 1}); }

// One zoom in (ease out from almost nothing) and out again, a frame each step, as the banner plays.
void playZoom(UiRig& rig, Banner& b, int frames, const std::function<void(int)>& afterFrame = {}) {
    for (int f = 0; f <= frames; ++f) {
        const float k = static_cast<float>(f) / static_cast<float>(frames);
        const float in = k < 0.5f ? 1 - (1 - 2 * k) * (1 - 2 * k) : 1 - (2 * k - 1) * (2 * k - 1);
        setScale(b, std::max(0.01f, in));
        rig.frame();
        if (afterFrame) afterFrame(f);
    }
}

}  // namespace

TEST(ScaledText, AZoomRasterisesAFewSizesAndThenNoGlyphsAtAll) {
    UiRig rig;
    ASSERT_TRUE(rig.ui.fontLoaded(FontStyle::Regular)) << "DejaVu Sans (fonts-dejavu-core) is a test dependency";
    Banner b = makeBanner(rig);
    setScale(b, 0.01f);
    rig.frame();
    const std::size_t before = rig.ui.fontAtlas().glyphCount();
    const int atlasSide = rig.ui.texture(1)->width;

    // Over the larger half of the zoom (scale 0.5 and up) the glyphs are those of the resting size.
    std::vector<std::uint32_t> versions;
    playZoom(rig, b, 120, [&](int) {
        if (b.strip.transform().localScale().y > 0.5f) versions.push_back(rig.ui.texture(1)->version);
        EXPECT_EQ(inkOf(rig.ui.drawList()).quads, 5);
    });
    ASSERT_GT(versions.size(), 10u);
    EXPECT_TRUE(std::all_of(versions.begin(), versions.end(), [&](std::uint32_t v) { return v == versions.front(); }))
        << "no atlas upload while the banner grows from half size to full";
    // Five inked characters at a handful of power-of-two sizes, not one size per frame.
    const std::size_t added = rig.ui.fontAtlas().glyphCount() - before;
    EXPECT_LE(added, 6u * 6u) << "a zoom adds a few sizes of its glyphs";
    EXPECT_EQ(rig.ui.texture(1)->width, atlasSide) << "the atlas did not grow";

    const std::size_t settled = rig.ui.fontAtlas().glyphCount();
    const std::uint32_t version = rig.ui.texture(1)->version;
    playZoom(rig, b, 97);
    EXPECT_EQ(rig.ui.fontAtlas().glyphCount(), settled) << "a second zoom finds all its glyphs";
    EXPECT_EQ(rig.ui.texture(1)->version, version) << "and uploads nothing";
}

TEST(ScaledText, QuadsFollowTheScaleAboutTheCentre) {
    UiRig rig;
    Banner b = makeBanner(rig, "HHHH");
    rig.frame();
    const Ink rest = inkOf(rig.ui.drawList());
    ASSERT_EQ(rest.quads, 4);
    float previousWidth = 0;
    for (float s : {0.05f, 0.2f, 0.3f, 0.45f, 0.5f, 0.6f, 0.77f, 0.9f, 0.999f, 1.2f, 1.5f, 2.0f, 3.5f}) {
        SCOPED_TRACE(s);
        setScale(b, s);
        rig.frame();
        const Ink ink = inkOf(rig.ui.drawList());
        ASSERT_EQ(ink.quads, 4);
        EXPECT_NEAR(ink.width(), rest.width() * s, 0.03f * rest.width() * s + 1.0f);
        EXPECT_NEAR(ink.height(), rest.height() * s, 0.03f * rest.height() * s + 1.0f);
        EXPECT_GT(ink.width(), previousWidth) << "a larger scale never draws smaller text";
        previousWidth = ink.width();
        // The strip scales about its centre, and the label is 6 units above it.
        EXPECT_NEAR(ink.centreX(), rest.centreX(), 1.0f);
        EXPECT_NEAR(ink.centreY() - 360.0f, (rest.centreY() - 360.0f) * s, 1.5f);
    }
}

TEST(ScaledText, TextBackAtRestIsDrawnExactlyAsBefore) {
    for (const auto& screen : {Vector2{1280, 720}, Vector2{2560, 1440}, Vector2{1000, 700}}) {
        SCOPED_TRACE(screen.x);
        UiRig rig;
        rig.ui.setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Banner b = makeBanner(rig, "Wave 12");
        rig.frame();
        const std::vector<UiQuad> rest = rig.ui.drawList().quads;
        for (const UiQuad& q : rest) {
            if (q.texture != 1) continue;
            EXPECT_EQ(q.x0, std::round(q.x0)) << "resting text sits on whole pixels";
        }
        playZoom(rig, b, 30);
        setScale(b, 1);
        rig.frame();
        const std::vector<UiQuad>& again = rig.ui.drawList().quads;
        ASSERT_EQ(again.size(), rest.size());
        for (std::size_t i = 0; i < rest.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(again[i].x0, rest[i].x0);
            EXPECT_EQ(again[i].y0, rest[i].y0);
            EXPECT_EQ(again[i].x1, rest[i].x1);
            EXPECT_EQ(again[i].y1, rest[i].y1);
            EXPECT_EQ(again[i].u0, rest[i].u0);
            EXPECT_EQ(again[i].v1, rest[i].v1);
        }
    }
}
