#pragma once
// The application host: owns the game window and its graphics context, runs the main loop and
// returns when the window is closed or the game asks to quit. The renderer (engine/render) draws
// into the window's surface, which the host hands it for as long as the window is open; the
// renderer itself opens no window and reads no events.
//
// Per frame: window and input events (every event also goes to the input system, when there is
// one), engine.step(real frame time), swap, then a sleep to hold time().targetFrameRate (60 or 30;
// <= 0 runs as fast as vsync allows). Keys handled by the window itself: F11 and Alt+Enter toggle
// desktop fullscreen (no video mode switch). Closing the window ends the loop with exit code 0;
// engine.requestQuit(code) ends it with that code.
//
// Focus: when the window loses focus or is minimised, onFocusChanged(false) runs (the game opens its
// pause dialog there) and onAudioMuted(true) (the game mutes its audio device); when it comes back,
// onFocusChanged(true) and onAudioMuted(false). While minimised, no frames are stepped or drawn.
//
// High-DPI: the scene and the UI are drawn at the drawable's pixel size, not the window's size in
// screen points. The UI system and the renderer are told the drawable size at start and on every
// resize.
#include "engine/core/Engine.h"

#include <functional>
#include <string>

namespace sl {

struct WindowOptions {
    int width = 1280;   // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Stormline";
    std::string appId = "stormline";  // window class and desktop entry name; matches the executable
    // Writes a PNG of frame number `screenshotFrame` (the first frame the window shows is 1) to
    // `screenshotPath`, then ends the loop (exit code 0, or 1 when the file cannot be written).
    std::string screenshotPath;
    int screenshotFrame = -1;
    std::string graphicsPreset = "medium";  // "low", "medium" or "high"
    float renderScale = 0;                  // > 0 overrides the preset's render scale (0.25..1)
    bool useGles = false;                   // draw through OpenGL ES 3.0 (as on phones)
    std::function<void(bool focused)> onFocusChanged;
    std::function<void(bool muted)> onAudioMuted;
};

// Returns the exit code: 0 when the window was closed, engine.exitCode() after a quit request,
// 1 when the window or the graphics context cannot be made (logged).
int runWindowed(Engine& engine, const WindowOptions& options);

// Told whether a requested screenshot was written, and why not when it was not.
using ScreenshotDone = std::function<void(bool written, const std::string& problem)>;

// Asks the running window for a PNG of the frame being made now, written once it is drawn (before
// the loop ends, should the game quit in this frame); the game goes on. `done`, if given, hears the
// outcome. Only a windowed run writes it: headless runs should not ask.
void requestScreenshot(std::string path, ScreenshotDone done = {});

}  // namespace sl
