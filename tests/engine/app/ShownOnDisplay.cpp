#include "ShownOnDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace sl::test {

std::optional<Rgba> shownOnDisplay(int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    // The connection the frames went out on: every frame shown so far is in before this read.
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / 255.0f; };
    return Rgba{channel(16), channel(8), channel(0), 1.0f};
}

}  // namespace sl::test
