/*
 * Pins down how graphics settings and palette colours behave at their edges, with no window or
 * renderer. Preset tests look a name up and compare the resulting fields, while the clamping test
 * feeds bad values through `clamped()`. Palette tests go from a named swatch to the material made
 * for it. The log's counters are shared by the whole process, so tests that count errors reset
 * them first.
 */
#include "engine/core/Log.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Palette.h"

#include <gtest/gtest.h>

using namespace sl;

TEST(GraphicsSettings, PresetsTradeQualityForFillRate) {
    struct Case {
        const char* name;
        ShadowQuality shadows;
        float scale;
        int lights;
        int shadowMap;
    };
    const Case cases[] = {
        {"low", ShadowQuality::Off, 0.5f, 4, 512},
        {"medium", ShadowQuality::Low, 0.5f, 8, 1024},
        {"high", ShadowQuality::High, 1.0f, 8, 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per preset, so an error counted below belongs to the preset named in the trace.
        Log::resetCounters();
        const GraphicsSettings g = GraphicsSettings::preset(c.name);
        EXPECT_EQ(g.shadows, c.shadows);
        EXPECT_FLOAT_EQ(g.renderScale, c.scale);
        EXPECT_EQ(g.maxPointLights, c.lights);
        EXPECT_EQ(g.shadowMapSize, c.shadowMap);
        EXPECT_TRUE(GraphicsSettings::isPresetName(c.name));
        EXPECT_EQ(Log::errorCount(), 0u);
    }
    EXPECT_LT(GraphicsSettings::preset("low").particleDensity, GraphicsSettings::preset("high").particleDensity);
}

TEST(GraphicsSettings, AnUnknownPresetIsReportedAndGivesMedium) {
    Log::resetCounters();
    const GraphicsSettings g = GraphicsSettings::preset("ultra");
    EXPECT_EQ(Log::errorCount(), 1u);
    // An assert, not an expect: calling `back()` on an empty list would be undefined, so the test
    // has to stop here.
    ASSERT_FALSE(Log::recentProblems().empty());
    EXPECT_NE(Log::recentProblems().back().find("ultra"), std::string::npos);
    EXPECT_EQ(g.shadows, GraphicsSettings::preset("medium").shadows);
    EXPECT_FALSE(GraphicsSettings::isPresetName("ultra"));
}

TEST(GraphicsSettings, OutOfRangeValuesAreBroughtIntoRange) {
    GraphicsSettings g;
    g.renderScale = 0.01f;
    g.maxPointLights = 40;
    // NaN compares false with every number, so a plain min/max check could let it through; it has
    // to come out as 1.
    g.particleDensity = NAN;
    const GraphicsSettings c = g.clamped();
    EXPECT_FLOAT_EQ(c.renderScale, 0.25f);
    EXPECT_EQ(c.maxPointLights, 8);
    EXPECT_FLOAT_EQ(c.particleDensity, 1.0f);
    g.renderScale = 7;
    EXPECT_FLOAT_EQ(g.clamped().renderScale, 1.0f);
    // Shadow maps: powers of two from 256 to 4096, others brought down to one.
    for (const auto& [asked, given] : {std::pair{0, 256}, {-5, 256}, {300, 256}, {1024, 1024}, {1500, 1024},
                                       {4096, 4096}, {100000, 4096}}) {
        // The result is the largest power of two not above the request, held within the limits:
        // 1500 lies between 1024 and 2048 and gives 1024, while 0 and -5 rise to 256.
        g.shadowMapSize = asked;
        EXPECT_EQ(g.clamped().shadowMapSize, given) << asked;
    }
}

// Batching merges renderers that share a material object, so a palette hands out one per swatch.
TEST(Palette, HandsOutOneSharedMaterialPerSwatch) {
    Palette p;
    p.setSwatch("brick", Rgba::hex(0xA04A3A));
    p.setSwatch("lamp", Rgba::hex(0x202020), Rgba(1, 0.9f, 0.6f));
    auto a = p.material("brick");
    auto b = p.material("brick");
    // Compares the handles, not the colours: two equal but separate materials would fail here.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->color, Rgba::hex(0xA04A3A));
    EXPECT_EQ(p.material("lamp")->emissive, Rgba(1, 0.9f, 0.6f));
    p.setSwatch("brick", Rgba::hex(0x803020));
    EXPECT_NE(p.material("brick"), a) << "a changed swatch makes a new material";
    EXPECT_EQ(p.material("brick")->color, Rgba::hex(0x803020));
}

TEST(Palette, AnUnknownSwatchIsReportedAndShowsMagenta) {
    Palette p;
    Log::resetCounters();
    EXPECT_EQ(p.swatch("rust"), Rgba(1, 0, 1, 1));
    auto m = p.material("rust");
    EXPECT_EQ(m->color, Rgba(1, 0, 1, 1));
    // One error from `swatch()` and one from `material()`: asking again for the same unknown name
    // is counted again.
    EXPECT_EQ(Log::errorCount(), 2u);
    EXPECT_NE(Log::recentProblems().back().find("rust"), std::string::npos);
}

TEST(Rgba, PacksAsRedGreenBlueAlphaBytesWithClamping) {
    // Red lands in the top byte and alpha in the lowest. Half of 255 is 127.5, which rounds up to
    // 0x80; truncating would give 0x7F.
    EXPECT_EQ(Rgba(1, 0, 0.5f, 1).packed(), 0xFF0080FFu);
    EXPECT_EQ(Rgba(2, -1, 0, 0).packed(), 0xFF000000u);
    EXPECT_EQ(Rgba::hex(0x9B30FF), Rgba::bytes(0x9B, 0x30, 0xFF));
    const Rgba mid = Rgba::lerp(Rgba(0, 0, 0, 0), Rgba(1, 1, 1, 1), 0.25f);
    EXPECT_FLOAT_EQ(mid.g, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.25f);
}
