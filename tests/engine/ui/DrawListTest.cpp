/*
 * Checks the list of quads that the UI system builds from the canvases and graphics of a scene,
 * and the textures those quads refer to. Most tests place images under the rig's root, run a frame
 * and then read the list, so a change to a widget is followed by another frame before it is
 * checked. The error tests rely on the log's shared counters, which they reset just before the
 * work whose errors they count.
 */
#include "UiTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace sl;
using sl::testing::UiRig;

namespace {
// Reduces a list to its colours in drawing order, so a test that gives each image its own colour
// can tell which were drawn and when.
std::vector<std::uint32_t> colours(const UiDrawList& list) {
    std::vector<std::uint32_t> out;
    for (const UiQuad& q : list.quads) out.push_back(q.rgba);
    return out;
}
}  // namespace

TEST(DrawList, QuadsAreInScreenPixelsFromTheTopLeft) {
    UiRig rig;
    rig.ui.setScreenSize(800, 600);
    // One canvas unit is one pixel in this mode, so the sizes below can be compared with the quad
    // directly.
    rig.canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    createImage(rig.root, "corner", RectSpec::at({0, 0}, {10, 20}, {100, 50}), UiColor::bytes(255, 0, 0));
    rig.frame();
    const UiDrawList& list = rig.ui.drawList();
    EXPECT_EQ(list.screenWidth, 800);
    EXPECT_EQ(list.screenHeight, 600);
    ASSERT_EQ(list.quads.size(), 1u);
    const UiQuad& q = list.quads[0];
    EXPECT_FLOAT_EQ(q.x0, 10);
    EXPECT_FLOAT_EQ(q.x1, 110);
    // Widgets measure upwards from the bottom and quads downwards from the top. The image spans 20
    // to 70 from the bottom, which becomes 530 to 580 on a screen 600 high.
    EXPECT_FLOAT_EQ(q.y0, 600 - 70);  // the top edge, measured down from the top
    EXPECT_FLOAT_EQ(q.y1, 600 - 20);
    // Red is in the highest byte and alpha in the lowest, so in the next test a blue of 1 reads as
    // 0x1FF.
    EXPECT_EQ(q.rgba, 0xFF0000FFu);
    EXPECT_EQ(q.texture, 0u);
}

TEST(DrawList, DrawingOrderIsCanvasesThenParentsThenSiblingsAndSkipsTheHidden) {
    UiRig rig;
    Canvas& top = createCanvas(rig.engine, "Top");
    top.sortOrder = 1;
    createImage(top.gameObject(), "over", RectSpec::fill(), UiColor::bytes(0, 0, 9));
    Image& a = createImage(rig.root, "a", RectSpec::fill(), UiColor::bytes(0, 0, 1));
    createImage(a.gameObject(), "a-child", RectSpec::fill(), UiColor::bytes(0, 0, 2));
    Image& b = createImage(rig.root, "b", RectSpec::fill(), UiColor::bytes(0, 0, 3));
    createImage(rig.root, "invisible", RectSpec::fill(), UiColor::clear());
    Image& hidden = createImage(rig.root, "hidden", RectSpec::fill(), UiColor::bytes(0, 0, 4));
    rig.frame();
    // The fully transparent image leaves no quad, and the child of a comes before a's sibling b.
    EXPECT_EQ(colours(rig.ui.drawList()), (std::vector<std::uint32_t>{0x1FF, 0x2FF, 0x3FF, 0x4FF, 0x9FF}));
    hidden.gameObject().setActive(false);
    // Disabling the component alone is enough to drop the quad, just as deactivating the whole
    // object is.
    b.setEnabled(false);
    rig.frame();
    EXPECT_EQ(colours(rig.ui.drawList()), (std::vector<std::uint32_t>{0x1FF, 0x2FF, 0x9FF}));
    rig.canvas.sortOrder = 2;
    rig.frame();
    EXPECT_EQ(colours(rig.ui.drawList()), (std::vector<std::uint32_t>{0x9FF, 0x1FF, 0x2FF}));
}

TEST(DrawList, ImagesShowTheirSpriteTintedByColourAndState) {
    UiRig rig;
    UiBitmap pixels;
    pixels.width = 2;
    pixels.height = 1;
    pixels.channels = 4;
    pixels.pixels = {255, 0, 0, 255, 0, 255, 0, 255};
    const std::uint32_t id = rig.ui.addImage(pixels);
    EXPECT_GT(id, 2u);
    ASSERT_NE(rig.ui.texture(id), nullptr);
    Image& img = createImage(rig.root, "gun", RectSpec::at({0, 0}, {0, 0}, {200, 50}));
    img.sprite = rig.ui.sprite(id);
    img.color = UiColor(1, 1, 1, 0.5f);
    img.setStateTint(UiColor(0.5f, 0.5f, 0.5f, 1));
    rig.frame();
    ASSERT_EQ(rig.ui.drawList().quads.size(), 1u);
    const UiQuad& q = rig.ui.drawList().quads[0];
    EXPECT_EQ(q.texture, id);
    // Colour and tint are multiplied per channel: 1 * 0.5 for red, green and blue, and 0.5 * 1 for
    // alpha. Each gives 127.5 of 255, rounded to 0x80.
    EXPECT_EQ(q.rgba, 0x80808080u);
    EXPECT_FLOAT_EQ(q.u0, 0);
    EXPECT_FLOAT_EQ(q.u1, 1);
    img.preserveAspect = true;  // a 2:1 sprite in a 4:1 box: 100 wide, centred
    rig.frame();
    // Fetched again because q refers to the list as it was before the second frame.
    const UiQuad& fitted = rig.ui.drawList().quads[0];
    EXPECT_FLOAT_EQ(fitted.x1 - fitted.x0, 100);
    EXPECT_FLOAT_EQ(fitted.x0, 50);
}

TEST(DrawList, TheBuiltInTexturesAreThere) {
    UiRig rig;
    const UiBitmap* white = rig.ui.texture(0);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->pixels, (std::vector<std::uint8_t>{255, 255, 255, 255}));
    ASSERT_NE(rig.ui.texture(1), nullptr);
    EXPECT_EQ(rig.ui.texture(1)->channels, 1);
    const UiBitmap* disc = rig.ui.texture(rig.ui.circleSprite().texture);
    ASSERT_NE(disc, nullptr);
    const auto alpha = [&](int x, int y) {
        // Four bytes per pixel, row by row, with alpha as the last of the four.
        return disc->pixels[static_cast<std::size_t>((y * disc->width + x) * 4 + 3)];
    };
    EXPECT_EQ(alpha(disc->width / 2, disc->height / 2), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(rig.ui.texture(9999), nullptr);
}

TEST(DrawList, BadImagesAreReportedAndDrawPlainWhite) {
    UiRig rig;
    Log::resetCounters();
    UiBitmap shortRows;
    shortRows.width = 4;
    shortRows.height = 4;
    shortRows.channels = 4;
    // A 4 by 4 image with 4 channels needs 64 bytes, so 10 are too few.
    shortRows.pixels.resize(10);
    EXPECT_EQ(rig.ui.addImage(shortRows), 0u);
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("stormline-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load.
    std::ofstream(dir / "broken.png") << "not a picture";
    EXPECT_EQ(rig.ui.loadImage(dir / "broken.png"), 0u);
    EXPECT_EQ(rig.ui.loadImage(dir / "missing.png"), 0u);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(Log::errorCount(), 3u);
    EXPECT_FALSE(rig.ui.replaceImage(0, shortRows));
}

TEST(DrawList, AGraphicWithoutARectangleIsReportedOnce) {
    UiRig rig;
    GameObject& loose = rig.engine.createObject("loose", &rig.root.transform());
    loose.addComponent<Image>();
    // Reset after the setup, so the count covers the two frames alone; the second must not repeat
    // the report.
    Log::resetCounters();
    rig.frame();
    rig.frame();
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_TRUE(rig.ui.drawList().quads.empty());
}

// The UI system is added ahead of the input system. The error is counted over two steps, so it
// must come from stepping, and come once.
TEST(DrawList, SystemsAddedInTheWrongOrderAreReported) {
    Engine engine;
    engine.addSystem(std::make_unique<UiSystem>());
    engine.addSystem(std::make_unique<InputSystem>());
    Log::resetCounters();
    engine.step(1.0f / 60);
    engine.step(1.0f / 60);
    EXPECT_EQ(Log::errorCount(), 1u);
}
