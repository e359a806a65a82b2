#pragma once
// The host's main loop over an open window: pumps the events (into the input system through the
// bridges), steps the engine with the real frame time, writes the screenshots asked for, shows the
// frame and holds the target frame rate. It keeps the game told of focus changes and the UI and the
// renderer told of the drawable size. See AppWindow.h for what a run does and how it ends.
#include "engine/app/AppWindow.h"
#include "engine/app/detail/EngineBridges.h"
#include "engine/app/detail/FramePacer.h"
#include "engine/app/detail/SdlWindow.h"
#include "engine/render/Render.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace sl::detail {

// Screenshots asked for while the window runs (the play script's `screenshot`), written after the
// frame that is being made when they are asked for.
struct RequestedScreenshot {
    std::string path;
    ScreenshotDone done;
};
std::vector<RequestedScreenshot>& requestedScreenshots();

class WindowLoop {
public:
    WindowLoop(Engine& engine, const WindowOptions& options, SdlWindow& window, RenderSystem& renderer)
        : engine_(engine), options_(options), window_(window), renderer_(renderer), bridges_(engine) {}

    int run();  // the exit code runWindowed returns
    void shutdown() {
        renderer_.setBeforeSurfaceDraw({});
        bridges_.shutdown();
    }

private:
    // Returns false when the window was closed.
    bool pumpEvents();
    // The exit code of a run that ends before the frame its --screenshot asked for: an error, logged.
    int screenshotMissed(int frame, int screenshotFrame, int exitCode) const;
    void handleWindowEvent(const SDL_WindowEvent& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void updateFocus();
    void resized();
    bool vsyncPacesFrames() const;
    // After a frame: shows it now, or hands it to the device and shows it from the next frame.
    void showOrHandOver();
    // The renderer's call before a frame first draws into the window: shows the frame handed over.
    void showPendingFrame();
    bool writeScreenshot(const std::string& path, std::string* problem = nullptr);
    void writeRequestedScreenshots();

    Engine& engine_;
    const WindowOptions& options_;
    SdlWindow& window_;
    RenderSystem& renderer_;
    EngineBridges bridges_;
    FramePacer pacer_;
    bool hasFocus_ = true;
    bool minimized_ = false;
    bool active_ = true;  // focused and shown: what the game was last told
    bool swapPending_ = false;  // the last frame was handed over and is not shown yet
};

}  // namespace sl::detail
