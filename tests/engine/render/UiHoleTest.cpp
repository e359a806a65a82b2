// Rings drawn round their see-through middle: the hole found in an image never reaches a texel
// that shows (a texel's margin kept for filtered reads), images without one are drawn whole, and
// the strips cut round a hole cover the rest of the quad exactly, with the image placed as before.
#include "engine/render/detail/UiHole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace sl;
using namespace sl::detail;

namespace {

// A ring (or, with inner 0, a disc) centred in a size x size image; alpha in the last channel.
UiBitmap ring(int size, int channels, float outer, float inner) {
    UiBitmap b;
    b.width = b.height = size;
    b.channels = channels;
    b.pixels.assign(static_cast<std::size_t>(size * size * channels), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
            if (r <= outer && r >= inner) b.pixels[static_cast<std::size_t>((y * size + x) * channels + channels - 1)] = 255;
        }
    return b;
}

float alphaAt(const UiBitmap& b, int x, int y) {
    return b.pixels[static_cast<std::size_t>((y * b.width + x) * b.channels + b.channels - 1)];
}

}  // namespace

TEST(UiHole, ARingsHoleStaysATexelClearOfTheRing) {
    for (int channels : {1, 4}) {
        SCOPED_TRACE(channels);
        const UiBitmap b = ring(64, channels, 31, 24);
        const UiHole h = findTransparentMiddle(b);
        ASSERT_TRUE(h.present);
        EXPECT_GE(h.u1 - h.u0, 0.45f) << "most of the square inside the ring is cut";
        // Every texel a filtered read inside the hole can touch: one texel beyond its edges.
        const int x0 = static_cast<int>(std::floor(h.u0 * 64)) - 1, x1 = static_cast<int>(std::ceil(h.u1 * 64)) + 1;
        const int y0 = static_cast<int>(std::floor(h.v0 * 64)) - 1, y1 = static_cast<int>(std::ceil(h.v1 * 64)) + 1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ASSERT_EQ(alphaAt(b, x, y), 0) << x << "," << y;
    }
}

TEST(UiHole, ImagesWithoutASeeThroughMiddleAreDrawnWhole) {
    struct Case {
        std::string name;
        UiBitmap bitmap;
    };
    UiBitmap shortOfBytes = ring(64, 1, 31, 24);
    shortOfBytes.pixels.resize(100);
    UiBitmap atlas;  // empty glyph atlas: large, and changes as text comes in
    atlas.width = atlas.height = 512;
    atlas.pixels.assign(512 * 512, 0);
    UiBitmap twoChannels = ring(64, 1, 31, 24);
    twoChannels.channels = 2;
    const Case cases[] = {{"disc", ring(64, 4, 31, 0)},
                          {"thin hole", ring(64, 1, 31, 2)},
                          {"malformed", shortOfBytes},
                          {"atlas", atlas},
                          {"two channels", twoChannels},
                          {"empty", UiBitmap{}}};
    for (const Case& c : cases) EXPECT_FALSE(findTransparentMiddle(c.bitmap).present) << c.name;
}

TEST(UiHole, TheStripsCoverTheQuadAroundTheHoleWithTheImageWhereItWas) {
    UiHole hole;
    hole.present = true;
    hole.u0 = hole.v0 = 0.25f;
    hole.u1 = hole.v1 = 0.75f;
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        const UiQuad q{100, 50, 200, 150, mirrored ? 1.0f : 0.0f, 0, mirrored ? 0.0f : 1.0f, 1, 0x11223344, 7};
        UiQuad out[4];
        ASSERT_EQ(cutAroundHole(q, hole, out), 4);
        float area = 0;
        for (const UiQuad& p : out) {
            EXPECT_EQ(p.rgba, q.rgba);
            EXPECT_EQ(p.texture, q.texture);
            area += (p.x1 - p.x0) * (p.y1 - p.y0);
            // Each corner keeps the texture coordinate the whole quad gives that point.
            for (float x : {p.x0, p.x1}) {
                const float u = x == p.x0 ? p.u0 : p.u1;
                EXPECT_NEAR(u, q.u0 + (q.u1 - q.u0) * (x - q.x0) / (q.x1 - q.x0), 1e-5f);
            }
            for (float y : {p.y0, p.y1}) {
                const float v = y == p.y0 ? p.v0 : p.v1;
                EXPECT_NEAR(v, q.v0 + (q.v1 - q.v0) * (y - q.y0) / (q.y1 - q.y0), 1e-5f);
            }
            // No strip reaches into the hole (x 125..175, y 75..125).
            const float e = 1e-3f;
            EXPECT_FALSE(p.x0 < 175 - e && p.x1 > 125 + e && p.y0 < 125 - e && p.y1 > 75 + e);
        }
        EXPECT_NEAR(area, 100.0f * 100.0f - 50.0f * 50.0f, 1e-2f);
    }
    // A quad showing a corner of the image (a glyph, a sprite-sheet cell) does not hold the hole.
    const UiQuad corner{0, 0, 20, 20, 0, 0, 0.5f, 0.5f, 0xFFFFFFFF, 7};
    UiQuad out[4];
    ASSERT_EQ(cutAroundHole(corner, hole, out), 1);
    EXPECT_EQ(out[0].x1, corner.x1);
    EXPECT_EQ(out[0].u1, corner.u1);
    UiHole none;
    EXPECT_EQ(cutAroundHole(UiQuad{100, 50, 200, 150, 0, 0, 1, 1, 0, 7}, none, out), 1);
}
