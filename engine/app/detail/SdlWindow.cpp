/*
 * Brings up SDL video, then tries the preferred graphics API and after it the other, making a new
 * window for each try until a context is created. The size, fullscreen and swap calls need the
 * window that a successful open leaves behind. The destructor undoes whatever part of open was
 * completed.
 */
#include "engine/app/detail/SdlWindow.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace sl::detail {

// Releases in reverse order of creation: the context belongs to the window, and both need the
// video system. The checks cover an open that failed midway or never ran.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlWindow::open(const WindowOptions& options) {
    // The window class (X11) and application id (Wayland) are the executable's and the desktop
    // entry's name, so the desktop matches the window to its launcher and icon.
    SDL_SetHint(SDL_HINT_APP_NAME, options.appId.c_str());
    // The final 0 means do not overwrite, so a value already in the environment wins.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("window: cannot start the video system: {}", SDL_GetError());
        return false;
    }
    // Set at once, so that the destructor shuts SDL down even when a later step fails.
    sdlStarted_ = true;
    // A missing controller system only costs gamepad input, so the window still opens.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::warn("window: no game controller support: {}", SDL_GetError());

    // Sizes outside the range are moved to its nearest end: a request for 100x100 opens at
    // 320x200.
    const int w = std::clamp(options.width, 320, 16384);
    const int h = std::clamp(options.height, 200, 16384);
    if (w != options.width || h != options.height)
        Log::warn("window: size {}x{} is out of range; using {}x{}", options.width, options.height, w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // These attributes have to be set before the window is created, because SDL reads them when it
    // picks the window's pixel format.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer on the window: the renderer draws the 3D view into a target of its own and
    // only the HUD, which needs none, is drawn here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    const GraphicsApi first = options.useGles ? GraphicsApi::OpenGlEs30 : GraphicsApi::OpenGl33Core;
    const GraphicsApi second = options.useGles ? GraphicsApi::OpenGl33Core : GraphicsApi::OpenGlEs30;
    for (GraphicsApi f : {first, second}) {
        const bool es = f == GraphicsApi::OpenGlEs30;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        // A window that cannot be made ends the attempt here, without trying the second API; only
        // a failed context leads on to it.
        if (!window_) {
            Log::error("window: cannot open a {}x{} window: {}", w, h, SDL_GetError());
            return false;
        }
        if (createContext(f)) break;
        SDL_DestroyWindow(window_);
        // Cleared so that the destructor does not destroy this window again if the second try
        // fails too.
        window_ = nullptr;
    }
    if (!context_) {
        Log::error("window: neither OpenGL 3.3 core nor OpenGL ES 3.0 is available");
        return false;
    }
    // The swap interval applies to the current context, so this comes after createContext. A
    // refusal is only logged.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0)
        Log::warn("window: cannot turn vsync {}: {}", options.vsync ? "on" : "off", SDL_GetError());
    return true;
}

bool SdlWindow::createContext(GraphicsApi api) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::info("window: no {} context: {}", graphicsApiName(api),
                  SDL_GetError());
        return false;
    }
    // Recorded only on success, so api() names the API that was really obtained, which may not be
    // the one asked for.
    api_ = api;
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // Callers get at least 1 in each direction, even when SDL reports zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
}

// The desktop fullscreen flag includes the bit of plain fullscreen, so a nonzero result covers
// both kinds.
bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::toggleFullscreen() {
    // Desktop fullscreen: the window covers the screen at the desktop's own resolution.
    if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::warn("window: cannot switch fullscreen: {}", SDL_GetError());
}

}  // namespace sl::detail
