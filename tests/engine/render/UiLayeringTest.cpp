// The UI's runs: flat panels and the text on them become two runs; one run per texture; quads that
// overlap are never drawn out of order; past the reordering limit the drawing order stands.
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

bool overlapping(const UiQuad& a, const UiQuad& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Every pair of overlapping quads in drawing order, every quad in exactly one run of its own kind.
void expectSoundLayering(const UiLayering& l, const std::vector<UiQuad>& quads, const std::vector<std::uint32_t>& kinds) {
    for (std::size_t a = 0; a < quads.size(); ++a)
        for (std::size_t b = a + 1; b < quads.size(); ++b)
            if (overlapping(quads[a], quads[b])) {
                EXPECT_LT(positionOf(l, a), positionOf(l, b)) << a << " before " << b;
            }
    std::size_t total = 0;
    for (const UiRun& r : l.runs()) {
        for (std::size_t k = r.first; k < r.first + r.count; ++k) EXPECT_EQ(kinds[l.order()[k]], r.kind) << "quad " << l.order()[k];
        total += r.count;
    }
    EXPECT_EQ(total, quads.size());
}

}  // namespace

TEST(UiLayeringTest, PanelsWithTextOnThemAreTwoRuns) {
    // Three panels, each with two glyphs on it, listed panel, glyph, glyph, panel, ...
    std::vector<UiQuad> quads;
    std::vector<std::uint32_t> kinds;
    for (int p = 0; p < 3; ++p) {
        const float x = 100.0f * static_cast<float>(p);
        quads.push_back(at(x, 0, 80, 40));
        kinds.push_back(0);
        for (int g = 0; g < 2; ++g) {
            quads.push_back(at(x + 5 + 20.0f * static_cast<float>(g), 5));
            kinds.push_back(7);  // the font
        }
    }
    UiLayering l;
    l.build(quads, kinds);
    ASSERT_EQ(l.runs().size(), 2u);
    EXPECT_FALSE(l.runs()[0].textured());
    EXPECT_EQ(l.runs()[0].count, 3u);
    EXPECT_EQ(l.runs()[1].kind, 7u);
    EXPECT_EQ(l.runs()[1].count, 6u);
    // Within a run, the drawing order stands.
    EXPECT_EQ(l.order()[0], 0u);
    EXPECT_EQ(l.order()[1], 3u);
    EXPECT_EQ(l.order()[2], 6u);
}

TEST(UiLayeringTest, OverlappingQuadsKeepTheirOrder) {
    // flat A, textured B on A, flat C on B (a dialog over text), textured D apart, flat E on C.
    const std::vector<UiQuad> quads = {at(0, 0, 50, 50), at(10, 10), at(5, 5, 30, 30), at(200, 200), at(8, 8)};
    const std::vector<std::uint32_t> kinds = {0, 3, 0, 3, 0};
    UiLayering l;
    l.build(quads, kinds);
    expectSoundLayering(l, quads, kinds);
    // D overlaps nothing, so it joins B's run; C and E stack above it: flat, textured, flat.
    ASSERT_EQ(l.runs().size(), 3u);
    EXPECT_EQ(l.runs()[1].count, 2u);
}

TEST(UiLayeringTest, EachTextureHasItsOwnRunsAndStackedButtonsKeepTheirOrder) {
    // Five round buttons apart from each other, each a fill (texture 11), a ring over it (12) and
    // a label over both (the font, 1); a flat panel with an icon (4) and text on it.
    std::vector<UiQuad> quads;
    std::vector<std::uint32_t> kinds;
    for (int b = 0; b < 5; ++b) {
        const float x = 120.0f * static_cast<float>(b);
        quads.push_back(at(x, 300, 100, 100));
        kinds.push_back(11);
        quads.push_back(at(x, 300, 100, 100));
        kinds.push_back(12);
        quads.push_back(at(x + 30, 340, 40, 20));
        kinds.push_back(1);
    }
    quads.push_back(at(0, 0, 300, 60));
    kinds.push_back(0);
    quads.push_back(at(10, 10, 40, 40));
    kinds.push_back(4);
    quads.push_back(at(60, 10, 40, 40));
    kinds.push_back(1);
    UiLayering l;
    l.build(quads, kinds);
    expectSoundLayering(l, quads, kinds);
    // One call per kind: the panel, the icon, the fills, the rings, then all the text.
    ASSERT_EQ(l.runs().size(), 5u);
    EXPECT_EQ(l.runs()[2].kind, 11u);
    EXPECT_EQ(l.runs()[2].count, 5u);
    EXPECT_EQ(l.runs()[3].kind, 12u);
    std::size_t font = 0;
    for (const UiRun& r : l.runs())
        if (r.kind == 1) font += r.count;
    EXPECT_EQ(font, 6u);
}

TEST(UiLayeringTest, ATextureUnderAnotherAndOverItAgainKeepsThreeRuns) {
    // A over B over A again, all on one spot: the order is A, B, A whatever the textures.
    const std::vector<UiQuad> quads = {at(0, 0), at(2, 2), at(4, 4)};
    const std::vector<std::uint32_t> kinds = {5, 6, 5};
    UiLayering l;
    l.build(quads, kinds);
    expectSoundLayering(l, quads, kinds);
    ASSERT_EQ(l.runs().size(), 3u);
    EXPECT_EQ(l.runs()[2].kind, 5u);
}

TEST(UiLayeringTest, PastTheLimitTheDrawingOrderStands) {
    std::vector<UiQuad> quads;
    std::vector<std::uint32_t> kinds;
    for (std::size_t i = 0; i < UiLayering::kMaxReordered + 2; ++i) {
        quads.push_back(at(static_cast<float>(i) * 20, 0));  // none overlap
        kinds.push_back(static_cast<std::uint32_t>(i % 3));
    }
    UiLayering l;
    l.build(quads, kinds);
    for (std::size_t k = 0; k < quads.size(); ++k) EXPECT_EQ(l.order()[k], k);
    EXPECT_EQ(l.runs().size(), quads.size());  // the kind changes at every quad
}
