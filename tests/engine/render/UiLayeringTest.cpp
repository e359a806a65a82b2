// The UI's runs: flat panels and the text on them become two runs; quads that overlap are never
// drawn out of order; past the reordering limit the drawing order stands.
#include "engine/render/detail/UiLayering.h"

#include <gtest/gtest.h>

using namespace sl;
using namespace sl::detail;

namespace {

UiQuad at(float x, float y, float w = 10, float h = 10) { return {x, y, x + w, y + h, 0, 0, 1, 1, 0xFFFFFFFF, 0}; }

std::size_t positionOf(const UiLayering& l, std::size_t quad) {
    for (std::size_t k = 0; k < l.order().size(); ++k)
        if (l.order()[k] == quad) return k;
    return SIZE_MAX;
}

}  // namespace

TEST(UiLayeringTest, PanelsWithTextOnThemAreTwoRuns) {
    // Three panels, each with two glyphs on it, listed panel, glyph, glyph, panel, ...
    std::vector<UiQuad> quads;
    std::vector<bool> textured;
    for (int p = 0; p < 3; ++p) {
        const float x = 100.0f * static_cast<float>(p);
        quads.push_back(at(x, 0, 80, 40));
        textured.push_back(false);
        for (int g = 0; g < 2; ++g) {
            quads.push_back(at(x + 5 + 20.0f * static_cast<float>(g), 5));
            textured.push_back(true);
        }
    }
    UiLayering l;
    l.build(quads, textured);
    ASSERT_EQ(l.runs().size(), 2u);
    EXPECT_FALSE(l.runs()[0].textured);
    EXPECT_EQ(l.runs()[0].count, 3u);
    EXPECT_TRUE(l.runs()[1].textured);
    EXPECT_EQ(l.runs()[1].count, 6u);
    // Within a run, the drawing order stands.
    EXPECT_EQ(l.order()[0], 0u);
    EXPECT_EQ(l.order()[1], 3u);
    EXPECT_EQ(l.order()[2], 6u);
}

TEST(UiLayeringTest, OverlappingQuadsKeepTheirOrder) {
    // flat A, textured B on A, flat C on B (a dialog over text), textured D apart, flat E on C.
    const std::vector<UiQuad> quads = {at(0, 0, 50, 50), at(10, 10), at(5, 5, 30, 30), at(200, 200), at(8, 8)};
    const std::vector<bool> textured = {false, true, false, true, false};
    UiLayering l;
    l.build(quads, textured);
    for (std::size_t a = 0; a < quads.size(); ++a)
        for (std::size_t b = a + 1; b < quads.size(); ++b) {
            const bool touch = quads[a].x0 < quads[b].x1 && quads[b].x0 < quads[a].x1 && quads[a].y0 < quads[b].y1 &&
                               quads[b].y0 < quads[a].y1;
            if (touch) {
                EXPECT_LT(positionOf(l, a), positionOf(l, b)) << a << " before " << b;
            }
        }
    // D overlaps nothing, so it joins B's run; C and E stack above it: flat, textured, flat.
    ASSERT_EQ(l.runs().size(), 3u);
    EXPECT_EQ(l.runs()[1].count, 2u);
    std::size_t total = 0;
    for (const UiRun& r : l.runs()) total += r.count;
    EXPECT_EQ(total, quads.size());
}

TEST(UiLayeringTest, PastTheLimitTheDrawingOrderStands) {
    std::vector<UiQuad> quads;
    std::vector<bool> textured;
    for (std::size_t i = 0; i < UiLayering::kMaxReordered + 2; ++i) {
        quads.push_back(at(static_cast<float>(i) * 20, 0));  // none overlap
        textured.push_back(i % 2 == 1);
    }
    UiLayering l;
    l.build(quads, textured);
    for (std::size_t k = 0; k < quads.size(); ++k) EXPECT_EQ(l.order()[k], k);
    EXPECT_EQ(l.runs().size(), quads.size());  // the kind changes at every quad
}
