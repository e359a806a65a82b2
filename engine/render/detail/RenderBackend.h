#pragma once
// What the renderer draws with: the graphics device behind a window. The null renderer has none.
#include "engine/render/Render.h"
#include "engine/render/detail/FramePlan.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sl::detail {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* apiName() const = 0;
    // Draws the planned scene, then the UI list (may be null) on top, into the host's surface (its back buffer).
    // Adds what it drew to `stats` (draw calls, triangles, UI quads).
    virtual void drawFrame(const FramePlan& plan, const UiDrawList* ui, const UiSource& uiSource, FrameStats& stats) = 0;
    // The picture just drawn (before it is shown), RGBA rows from the top. False when it cannot be read.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // The scene changed: free the device's copies of meshes and textures nothing uses any more.
    virtual void releaseUnused() = 0;
    // Times the passes of the next frames into FrameStats::passMillis (Off: not at all).
    virtual void setPassTiming(PassTiming timing) = 0;
    // Starts the device on everything drawn so far, without waiting for it.
    virtual void submit() = 0;

    // Called in drawFrame just before its first draw into the host's surface (see
    // RenderSystem::setBeforeSurfaceDraw).
    std::function<void()> beforeSurfaceDraw;
};

}  // namespace sl::detail
