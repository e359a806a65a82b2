#pragma once
// The host's links to the engine's systems: the UI's draw list and textures for the renderer, the
// drawable size for the UI, every window event for the input system, and the mouse capture the
// input system asks for. Each link is made when the engine has that system.
#include "engine/core/Engine.h"
#include "engine/render/Render.h"

#include <SDL.h>

namespace sl::detail {

class EngineBridges {
public:
    explicit EngineBridges(Engine& engine) : engine_(engine) {}
    // Hands the renderer the UI system's draw list (keeps a source already set when there is none).
    void connectUi(RenderSystem& renderer);
    void screenSizeChanged(int width, int height);
    void forwardEvent(const SDL_Event& event);
    // Once a frame after the events: the mouse capture the input system asks for.
    void afterEvents();
    // Lets go of the game controllers the input bridge opened, before the window closes.
    void shutdown();

private:
    Engine& engine_;
};

}  // namespace sl::detail
