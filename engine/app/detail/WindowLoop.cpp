#include "engine/app/detail/WindowLoop.h"

#include "engine/app/detail/PngWriter.h"
#include "engine/core/Log.h"

#include <chrono>
#include <thread>

namespace sl::detail {

std::vector<RequestedScreenshot>& requestedScreenshots() {
    static std::vector<RequestedScreenshot> requests;
    return requests;
}

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

int WindowLoop::run() {
    bridges_.connectUi(renderer_);
    renderer_.setBeforeSurfaceDraw([this] { showPendingFrame(); });
    resized();
    int screenshotFrame = options_.screenshotFrame;
    if (!options_.screenshotPath.empty() && screenshotFrame < 1) {
        Log::warn("screenshot frame {} is not a frame number; taking frame 1", screenshotFrame);
        screenshotFrame = 1;
    }
    Clock::time_point last = Clock::now();
    bool firstFrame = true;
    for (int frame = 1;;) {
        if (!pumpEvents()) return screenshotMissed(frame, screenshotFrame, 0);
        if (minimized_) {
            // Nothing to show: wait for the window to come back without spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            last = Clock::now();
            pacer_.reset();
            continue;
        }
        const Clock::time_point start = Clock::now();
        const int fps = engine_.time().targetFrameRate;
        float delta = std::chrono::duration<float>(start - last).count();
        if (firstFrame) delta = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
        firstFrame = false;
        last = start;
        engine_.step(delta);
        // Pictures of this frame are written even when the game quits in it.
        writeRequestedScreenshots();
        if (engine_.quitRequested()) return screenshotMissed(frame, screenshotFrame, engine_.exitCode());
        if (frame == screenshotFrame && !options_.screenshotPath.empty())
            return writeScreenshot(options_.screenshotPath) ? 0 : 1;
        ++frame;
        showOrHandOver();
    }
}

void WindowLoop::showOrHandOver() {
    if (vsyncPacesFrames()) {
        window_.swap();  // waits for the display's refresh, which paces the frames
        return;
    }
    const Clock::time_point now = Clock::now();
    const auto sleep = pacer_.sleepAfterFrame(now, engine_.time().targetFrameRate);
    if (sleep > Clock::duration::zero()) {
        // Early: shown at once, then the wait for the frame's slot.
        window_.swap();
        std::this_thread::sleep_until(now + sleep);
        return;
    }
    // Late or unpaced: the device finishes the frame's last passes (the 3D view's upscale, the UI)
    // while the engine updates the next frame, and the frame is shown just before the next one
    // first draws into the window. On a software rasteriser the update and the drawing then share
    // the cores instead of taking turns.
    renderer_.submitFrame();
    swapPending_ = true;
}

void WindowLoop::showPendingFrame() {
    if (!swapPending_) return;
    swapPending_ = false;
    window_.swap();
}

int WindowLoop::screenshotMissed(int frame, int screenshotFrame, int exitCode) const {
    if (options_.screenshotPath.empty()) return exitCode;
    Log::error("screenshot {} was not written: the run ended at frame {}, before frame {}", options_.screenshotPath,
               frame, screenshotFrame);
    return exitCode != 0 ? exitCode : 1;
}

bool WindowLoop::pumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        bridges_.forwardEvent(e);
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                else handleWindowEvent(e.window);
                break;
            case SDL_KEYDOWN: handleKey(e.key); break;
            default: break;
        }
    }
    updateFocus();
    bridges_.afterEvents();
    return open;
}

void WindowLoop::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: hasFocus_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: hasFocus_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: resized(); break;
        default: break;
    }
}

void WindowLoop::handleKey(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    const bool altEnter = (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) && (e.keysym.mod & KMOD_ALT);
    if (e.keysym.sym == SDLK_F11 || altEnter) window_.toggleFullscreen();
}

void WindowLoop::updateFocus() {
    const bool active = hasFocus_ && !minimized_;
    if (active == active_) return;
    active_ = active;
    Log::info("window {}", active ? "active again" : "inactive: pausing and muting");
    if (options_.onFocusChanged) options_.onFocusChanged(active);
    if (options_.onAudioMuted) options_.onAudioMuted(!active);
}

void WindowLoop::resized() {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    renderer_.setScreenSize(w, h);
    bridges_.screenSizeChanged(w, h);
}

bool WindowLoop::vsyncPacesFrames() const {
    // With vsync on and a target at the display's own rate, the swap already waits; sleeping as well
    // would only risk missing the next refresh.
    if (!options_.vsync || SDL_GL_GetSwapInterval() == 0) return false;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_.handle());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return false;
    const int fps = engine_.time().targetFrameRate;
    return fps <= 0 || fps >= mode.refresh_rate - 1;
}

bool WindowLoop::writeScreenshot(const std::string& path, std::string* problem) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!renderer_.readFrame(pixels, w, h)) {
        Log::error("screenshot {}: the picture cannot be read back", path);
        if (problem) *problem = "the picture cannot be read back";
        return false;
    }
    return writePng(path, pixels, w, h, problem);
}

void WindowLoop::writeRequestedScreenshots() {
    std::vector<RequestedScreenshot>& pending = requestedScreenshots();
    if (pending.empty()) return;
    std::vector<RequestedScreenshot> requests;
    requests.swap(pending);
    for (RequestedScreenshot& r : requests) {
        std::string problem;
        const bool written = writeScreenshot(r.path, &problem);
        if (r.done) r.done(written, problem);
    }
}

}  // namespace sl::detail
