#pragma once
// The game window and its graphics context, through SDL2. Opens OpenGL 3.3 core or OpenGL ES 3.0
// (whichever is asked for first, then the other), resizable and high-DPI aware.
#include "engine/app/AppWindow.h"
#include "engine/render/GraphicsApi.h"

#include <SDL.h>

namespace sl::detail {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Logs the reason and returns false when no window or context can be made.
    bool open(const WindowOptions& options);
    GraphicsApi api() const { return api_; }
    SDL_Window* handle() const { return window_; }

    // The drawable's size in pixels (larger than the window's size in points on high-DPI screens).
    void drawableSize(int& width, int& height) const;
    void swap() { SDL_GL_SwapWindow(window_); }
    void toggleFullscreen();
    bool fullscreen() const;

private:
    bool createContext(GraphicsApi api);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GraphicsApi api_ = GraphicsApi::OpenGl33Core;
    bool sdlStarted_ = false;
};

}  // namespace sl::detail
