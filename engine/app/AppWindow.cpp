#include "engine/app/AppWindow.h"

#include "engine/app/detail/SdlWindow.h"
#include "engine/app/detail/WindowLoop.h"
#include "engine/render/Render.h"

#include <memory>

namespace sl {

int runWindowed(Engine& engine, const WindowOptions& options) {
    detail::SdlWindow window;
    if (!window.open(options)) return 1;
    // An engine without a renderer gets one, once it can draw into the window.
    std::unique_ptr<RenderSystem> made;
    RenderSystem* renderer = engine.system<RenderSystem>();
    if (!renderer) renderer = (made = std::make_unique<RenderSystem>()).get();
    if (!renderer->attachSurface(window.api())) return 1;
    if (made) engine.addSystem(std::move(made));
    GraphicsSettings graphics = GraphicsSettings::preset(options.graphicsPreset);
    if (options.renderScale > 0) graphics.renderScale = options.renderScale;
    renderer->setGraphics(graphics);

    int exitCode = 0;
    {
        detail::WindowLoop loop(engine, options, window, *renderer);
        exitCode = loop.run();
        loop.shutdown();
    }
    // The device's resources go while the context still exists; the engine keeps a null renderer.
    renderer->detachSurface();
    return exitCode;
}

void requestScreenshot(std::string path, ScreenshotDone done) {
    detail::requestedScreenshots().push_back({std::move(path), std::move(done)});
}

}  // namespace sl
