// The UI system's widgets drawn over the scene through the window: a text label on a dark panel,
// at full resolution whatever the scene's render scale.
#include "Picture.h"
#include "VirtualDisplay.h"

#include "engine/core/Engine.h"
#include "engine/app/AppWindow.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

using namespace sl;

TEST(UiOverlayScreenshot, ATextLabelIsDrawnOverTheScene) {
    SL_REQUIRE_DISPLAY();
    test::TempDir dir;
    Engine engine;
    UiSystem& ui = engine.addSystem(std::make_unique<UiSystem>());  // before the renderer, which draws its list
    if (!ui.fontLoaded(FontStyle::Regular)) GTEST_SKIP() << "the DejaVu font (fonts-dejavu-core) is not installed";
    RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>());
    Palette sky;
    sky.skyZenith = sky.skyHorizon = Rgba(0.2f, 0.4f, 0.8f);
    renderer.setPalette(sky);
    GameObject& cam = engine.createObject("camera");
    cam.addComponent<Camera>().isMain = true;

    Canvas& canvas = createCanvas(engine, "hud");
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // A dark panel 300 x 80 pixels at (20, 20) from the bottom left, with a white label filling it.
    const RectSpec panel{{0, 0}, {0, 0}, {0, 0}, {20, 20}, {300, 80}};
    Image& back = createImage(canvas.gameObject(), "panel", panel, UiColor(0.05f, 0.05f, 0.05f, 1));
    Text& label = createText(back.gameObject(), "label", RectSpec::fill(), "STORMLINE", 48, TextAlignment::MiddleCenter);
    label.color = UiColor::white();

    WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    options.graphicsPreset = "low";  // the scene at half resolution; the UI must stay sharp
    options.screenshotPath = (dir.path / "ui.png").string();
    options.screenshotFrame = 3;
    ASSERT_EQ(runWindowed(engine, options), 0);
    const test::Picture p = test::Picture::load(options.screenshotPath);
    ASSERT_EQ(p.width, 640);

    // Inside the panel (rows from the top: 360 - 100 .. 360 - 20): both glyph pixels and panel.
    int bright = 0, dark = 0;
    for (int y = 262; y < 338; ++y)
        for (int x = 22; x < 318; ++x) {
            const Rgba c = p.at(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++bright;
            if (c.r < 0.1f && c.g < 0.1f && c.b < 0.1f) ++dark;
        }
    EXPECT_GT(bright, 500) << "the label's glyphs";
    EXPECT_GT(dark, 5000) << "the panel between them";
    // Above the panel the scene's sky shows.
    const Rgba above = p.at(170, 200);
    EXPECT_GT(above.b, above.r + 0.3f);
}
