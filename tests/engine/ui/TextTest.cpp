/*
 * Checks text from string to pixels: a label is laid out in its box, its glyphs are rasterised
 * into a shared atlas, texture 1, and each visible character becomes a quad in the draw list that
 * points into that atlas. Tests change a label, run a frame to rebuild the list, then measure the
 * inked area with inkOf or count texels in the atlas itself. The atlas's version tells whether
 * anything was drawn into it, and its reset count whether a frame had to be redone. Draw-list y
 * counts down from the top.
 */
#include "UiTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sl;
using sl::testing::Ink;
using sl::testing::inkOf;
using sl::testing::UiRig;

namespace {

// The texels of a glyph quad's part of the atlas that are more than half covered.
int inkedTexels(const UiBitmap& atlas, const UiQuad& q) {
    // Texture coordinates run from 0 to 1, so they are multiplied by the atlas size to get texels.
    // The atlas holds one byte of coverage per texel, row after row, which is why 128 stands for
    // half covered.
    int inked = 0;
    for (int y = static_cast<int>(q.v0 * atlas.height); y < static_cast<int>(q.v1 * atlas.height); ++y)
        for (int x = static_cast<int>(q.u0 * atlas.width); x < static_cast<int>(q.u1 * atlas.width); ++x)
            inked += atlas.pixels[static_cast<std::size_t>(y * atlas.width + x)] > 128;
    return inked;
}

// A 400 x 200 box whose top left is at (100, 100) in draw-list pixels: screen y from 420 to 620.
Text& boxedText(UiRig& rig, std::string s, TextAlignment a) {
    // Anchor and pivot are both the top left corner, so the box spans x 100 to 500 and draw-list y
    // 100 to 300. The font size of 24 is the base the size tests compare with.
    return createText(rig.root, "Label", RectSpec::at({0, 1}, {100, -100}, {400, 200}), std::move(s), 24, a);
}

}  // namespace

TEST(Text, OneQuadPerVisibleCharacter) {
    UiRig rig;
    ASSERT_TRUE(rig.ui.fontLoaded(FontStyle::Regular)) << "DejaVu Sans (fonts-dejavu-core) is a test dependency";
    boxedText(rig, "AB C", TextAlignment::UpperLeft);
    rig.frame();
    EXPECT_EQ(inkOf(rig.ui.drawList()).quads, 3) << "the space has no ink";
}

TEST(Text, AlignmentPlacesTheInkInTheBox) {
    struct Case {
        TextAlignment alignment;
        int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
    };
    // Column and row pick the edge to compare: LowerRight is (2, 2), so the ink's right edge
    // should be near 500 and its bottom near 300.
    const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},    {TextAlignment::MiddleLeft, 0, 1},
                          {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::UpperRight, 2, 0},
                          {TextAlignment::LowerCenter, 1, 2},  {TextAlignment::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        UiRig rig;
        boxedText(rig, "Equip", c.alignment);
        rig.frame();
        const Ink ink = inkOf(rig.ui.drawList());
        ASSERT_EQ(ink.quads, 5);
        const float margin = 8;  // side bearings and the space above capitals
        const float expectedX[] = {100, 300, 500};
        const float actualX[] = {ink.x0, ink.centreX(), ink.x1};
        // Centred text has its side bearings on both sides, so they nearly cancel and 2 pixels
        // will do. The vertical centre keeps the wide margin, because capitals and descenders do
        // not balance.
        EXPECT_NEAR(actualX[c.column], expectedX[c.column], c.column == 1 ? 2 : margin);
        const float expectedY[] = {100, 200, 300};
        const float actualY[] = {ink.y0, ink.centreY(), ink.y1};
        EXPECT_NEAR(actualY[c.row], expectedY[c.row], margin);
        // These bounds hold for each alignment and catch text that meets its own edge but spills
        // out past the other side.
        EXPECT_GT(ink.x0, 90);
        EXPECT_LT(ink.x1, 510);
    }
}

TEST(Text, LinesSplitAtNewlinesStackDownwards) {
    UiRig rig;
    Text& t = boxedText(rig, "Upgrade", TextAlignment::UpperCenter);
    rig.frame();
    const Ink one = inkOf(rig.ui.drawList());
    t.text = "Upgrade\n250$";
    rig.frame();
    const Ink two = inkOf(rig.ui.drawList());
    // The newline itself draws nothing; the four new quads are the characters of "250$".
    EXPECT_EQ(two.quads, one.quads + 4);
    EXPECT_NEAR(two.y0, one.y0, 1) << "the first line stays where it was";
    EXPECT_GT(two.y1, one.y1 + 20) << "the second line is below it";
    const Vector2 size = t.preferredSize();
    // Two lines at size 24 are nominally 48 high. The range, 43.2 to 67.2, leaves room for the
    // font's own line spacing.
    EXPECT_GT(size.y, 2 * 24 * 0.9f);
    EXPECT_LT(size.y, 2 * 24 * 1.4f);
}

TEST(Text, SizeScalesWithTheCanvasAndTheFontSize) {
    UiRig rig;
    Text& t = boxedText(rig, "HHHH", TextAlignment::MiddleCenter);
    rig.frame();
    const float width24 = inkOf(rig.ui.drawList()).x1 - inkOf(rig.ui.drawList()).x0;
    t.fontSize = 48;
    rig.frame();
    const float width48 = inkOf(rig.ui.drawList()).x1 - inkOf(rig.ui.drawList()).x0;
    EXPECT_NEAR(width48 / width24, 2.0f, 0.1f);
    // The font size goes back to 24 so that the canvas scale of 2 is the only thing that differs
    // from the first measurement.
    t.fontSize = 24;
    rig.ui.setScreenSize(2560, 1440);
    rig.frame();
    const float atScale2 = inkOf(rig.ui.drawList()).x1 - inkOf(rig.ui.drawList()).x0;
    EXPECT_NEAR(atScale2 / width24, 2.0f, 0.1f) << "text is rasterised at the screen's pixel size";
}

TEST(Text, GlyphsLandInTheAtlasWithTheirCoverage) {
    UiRig rig;
    // The version is read before the label exists, so the later comparison shows that drawing the
    // "W" changed the atlas.
    const std::uint32_t before = rig.ui.texture(1)->version;
    boxedText(rig, "W", TextAlignment::UpperLeft);
    rig.frame();
    const UiBitmap* atlas = rig.ui.texture(1);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->channels, 1);
    EXPECT_NE(atlas->version, before) << "the renderer must see the new glyph";
    const UiQuad& q = rig.ui.drawList().quads.back();
    ASSERT_EQ(q.texture, 1u);
    // The glyph's part of the atlas has ink in it.
    EXPECT_GT(inkedTexels(*atlas, q), 20);
    const std::uint32_t settled = atlas->version;
    // The same text is drawn again with its glyph already in place, so the version must stand
    // still; a change would mean a needless upload in each frame.
    rig.frame();
    EXPECT_EQ(rig.ui.texture(1)->version, settled) << "known glyphs are not drawn into the atlas again";
}

TEST(Text, AFullAtlasStartsAgainAndTheFrameIsStillWhole) {
    UiOptions small;
    // Glyphs are kept per pixel size, so the ten digits at sizes 20 to 29 make a hundred glyphs,
    // far more than 64 x 64 texels can hold.
    small.fontAtlasSize = 64;  // room for a few glyphs only
    UiRig rig(small);
    Text& t = boxedText(rig, "0123456789", TextAlignment::UpperLeft);
    t.fontSize = 20;
    rig.frame();
    for (int size = 21; size < 30; ++size) {
        t.fontSize = static_cast<float>(size);
        rig.frame();
        // When the atlas restarts in the middle of a frame, quads already made point at glyphs
        // that are gone. All ten must still be there, so the frame has to be built again from the
        // start.
        EXPECT_EQ(inkOf(rig.ui.drawList()).quads, 10) << "size " << size;
    }
    // Without a reset the loop above would have proved nothing.
    EXPECT_GT(rig.ui.fontAtlas().resetCount(), 0);
}

// The atlas starts small and grows when full, keeping its glyphs: the first text's "W", drawn
// before the growth, still finds its ink at its new coordinates, and no glyph was thrown away.
TEST(Text, AFullAtlasGrowsKeepingItsGlyphs) {
    UiRig rig;
    Text& first = boxedText(rig, "W", TextAlignment::UpperLeft);
    rig.frame();
    const int startSize = rig.ui.texture(1)->width;
    EXPECT_LT(startSize, 1024) << "a level's few texts need no full-size atlas";
    Text& more = boxedText(rig, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", TextAlignment::UpperLeft);
    // Each step asks for 36 glyphs at a new size. The loop stops at the first growth, so the count
    // below sees just that one, and the limit of 90 keeps it from running on if the atlas never
    // grows.
    for (int size = 20; size < 90 && rig.ui.texture(1)->width == startSize; size += 2) {
        more.fontSize = static_cast<float>(size);
        rig.frame();
    }
    const UiBitmap* atlas = rig.ui.texture(1);
    ASSERT_GT(atlas->width, startSize) << "the atlas grew";
    EXPECT_EQ(atlas->height, atlas->width);
    EXPECT_EQ(rig.ui.fontAtlas().resetCount(), 1) << "growing asks for one redraw and empties nothing";
    // With the long label hidden, the "W" is the last quad in the list and can be fetched with
    // back().
    more.gameObject().setActive(false);
    rig.frame();
    ASSERT_EQ(first.text, "W");
    const UiQuad& q = rig.ui.drawList().quads.back();
    ASSERT_EQ(q.texture, 1u);
    // The quad's coordinates are fractions of the atlas size, so after the growth the same texels
    // have smaller ones. Coordinates left from the old size would point at some other part of the
    // larger atlas.
    EXPECT_GT(inkedTexels(*atlas, q), 20);
    const std::uint32_t settled = atlas->version;
    rig.frame();
    EXPECT_EQ(atlas->version, settled) << "the W was kept, not drawn into the atlas again";
}

TEST(Text, AMissingFontIsReportedAndDrawsNothing) {
    // The counters are cleared before the rig is built, because the fonts are loaded while it is
    // being constructed.
    Log::resetCounters();
    UiOptions broken;
    broken.regularFont = "/nonexistent/font.ttf";
    UiRig rig(broken);
    EXPECT_GE(Log::errorCount(), 1u);
    bool named = false;
    // The path has to appear in the report, so that someone reading the log can tell which font is
    // missing.
    for (const auto& line : Log::recentProblems())
        named = named || line.find("/nonexistent/font.ttf") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_FALSE(rig.ui.fontLoaded(FontStyle::Regular));
    Text& t = boxedText(rig, "Hello", TextAlignment::MiddleCenter);
    rig.frame();
    EXPECT_EQ(inkOf(rig.ui.drawList()).quads, 0);
    // With no font there is nothing to measure, so the label asks for no room at all.
    EXPECT_EQ(t.preferredSize(), (Vector2{0, 0}));
    t.fontStyle = FontStyle::Bold;  // the other face still works
    rig.frame();
    EXPECT_EQ(inkOf(rig.ui.drawList()).quads, 5);
}

// The string holds two bytes that are never valid in UTF-8, a three-byte sequence cut off after
// two bytes, and a complete four-byte character. The literal is split before "b" because b is a
// hex digit and would otherwise be read as part of the escape.
TEST(Text, BadBytesAndMissingCharactersDrawAsSomethingAndNeverCrash) {
    UiRig rig;
    boxedText(rig,
              std::string("a\xff\xfe"
                          "b\xe2\x82") +
                  "\xf0\x9f\x98\x80",
              TextAlignment::UpperLeft);
    rig.frame();
    // Only "a" and "b" are sure to have ink. What stands in for the rest is left open, so the
    // check is a lower bound.
    EXPECT_GE(inkOf(rig.ui.drawList()).quads, 2);
}
