#pragma once
// The renderer: draws the scene as the main camera sees it, then the UI on top.
//
// Add one RenderSystem to the engine (after the UI system, so the UI's draw list is ready when the
// renderer draws). Built with no arguments it is the null renderer: no window, no graphics calls,
// used by tests, benchmarks of game logic and `--headless`. The application host (engine/app) adds
// one if the engine has none, and gives it its window's surface to draw into, with the surface's
// size, for as long as the window is open. The renderer itself opens no window and reads no events.
//
// What it draws, each frame, in the engine's render stage:
// 1. the sun's shadow maps (ShadowQuality Low/High): static casters near the view, drawn again only
//    when the covered square moves on; moving casters whose shadow can reach the view, drawn again
//    only when one of them moved;
// 2. the scene from the main camera (Camera.h): static geometry merged per area of the level (all
//    flat-coloured materials together, each textured one apart); moving meshes and character body
//    pieces placed in the world on the CPU each frame and merged into one draw (textured ones
//    instanced per mesh); all flat shaded with the sun, the palette's sky and ground ambient,
//    up to 8 nearest point lights and distance fog;
// 3. the sky, particles (ParticleSystem.h) and lines (LineRenderer.h);
// 4. at a render scale below 1, the scene is stretched to the full surface here;
// 5. the UI draw list at full resolution.
// Not drawn: what is outside the camera's view (frustum culling), past the end of the fog, or (for
// moving meshes) too small to cover a pixel. Opaque things are drawn nearest first. The components
// themselves are plain data (MeshRenderer.h, BodyRenderer.h, Light.h ...): they work the same with
// the null renderer.
//
// Ownership: the engine owns the system; the system keeps non-owning lists of the enabled render
// components, which enlist and leave themselves as they are enabled and disabled.
#include "engine/core/EngineSystem.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsApi.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sl {

namespace detail {
class RenderBackend;
class RenderRegistry;
class FramePlanner;
struct FramePlan;
}  // namespace detail

// Where the renderer takes the UI from each frame (the UI system, or a hand-made list in tests).
struct UiSource {
    std::function<const UiDrawList*()> drawList;                // nullptr: no UI this frame
    std::function<const UiBitmap*(std::uint32_t id)> texture;   // nullptr: unknown id (drawn white)
};

// What the last drawn frame cost.
struct FrameStats {
    int drawCalls = 0;        // every draw call of the frame: shadows, scene, effects, UI
    int triangles = 0;
    int visibleRenderers = 0; // mesh renderers and body pieces drawn from the camera
    int culledRenderers = 0;  // left out as outside the view
    int staticBatches = 0;    // merged static pieces drawn from the camera
    int pointLights = 0;      // lit this frame
    int particles = 0;
    int uiQuads = 0;
    bool staticShadowsRedrawn = false;  // the static casters' shadow depth was drawn this frame
    // Milliseconds per pass (by RenderPass) while pass timing is on; zeros otherwise. Planning is
    // CPU time; the other passes are device time (GpuQueries, a few frames late) or CPU time with
    // the device finished after each pass (CpuFinish).
    float passMillis[kRenderPassCount] = {};
    PassTiming passTiming = PassTiming::Off;  // how passMillis was taken
};

class RenderSystem : public EngineSystem {
public:
    RenderSystem();  // the null renderer
    explicit RenderSystem(const GraphicsSettings& graphics);
    ~RenderSystem() override;

    bool headless() const { return backend_ == nullptr; }
    // "OpenGL 3.3 core" or "OpenGL ES 3.0" while drawing into a surface; "none" for the null renderer.
    const char* graphicsApi() const;

    void setGraphics(const GraphicsSettings& graphics);
    const GraphicsSettings& graphics() const { return graphics_; }
    void setPalette(const Palette& palette);
    const Palette& palette() const { return palette_; }

    // Full-resolution size of what is drawn into, in pixels (the host sets it; 1280 x 720 otherwise).
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    void setUiSource(UiSource source) { ui_ = std::move(source); }

    // The null renderer normally skips planning the frame. With this on it plans every frame as a
    // windowed renderer would (culling, batching, light choice) and fills lastFrame(), without
    // drawing; tests use it.
    void setPlanWhenHeadless(bool on) { planWhenHeadless_ = on; }
    const FrameStats& lastFrame() const { return stats_; }
    // Measures every pass of the frames drawn from now on (benchmarks; see PassTiming).
    void setPassTiming(PassTiming timing) { passTiming_ = timing; }

    // Engine stages.
    void onFrameStart(Engine& engine) override;
    void onRender(Engine& engine) override;
    void onSceneUnloaded(Engine& engine) override;

    // The host's surface: from attachSurface on, frames are drawn into the surface whose `api`
    // context is current (false, with the reason logged, when the renderer cannot draw with that
    // context; it stays the null renderer). detachSurface frees the device's resources, while the
    // context still exists, and goes back to the null renderer.
    bool attachSurface(GraphicsApi api);
    void detachSurface();
    // The picture just drawn into the surface (before it is shown), RGBA rows from the top. False
    // when there is no surface or the picture cannot be read back.
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    // Called in every drawn frame just before its first draw into the surface, after the 3D view
    // has been drawn offscreen: a host that has not yet shown the previous frame shows it here, so
    // the device finishes it while the engine updates the next one. Empty: nothing is called.
    void setBeforeSurfaceDraw(std::function<void()> hook);
    // Starts the device on the frame just drawn without waiting for it (a host that shows the
    // frame later; showing it waits for it).
    void submitFrame();

    // Internal: the render components enlist here.
    detail::RenderRegistry& registry() { return *registry_; }
    const detail::FramePlan& lastPlan() const;

private:
    void adoptExistingComponents(Engine& engine);

    GraphicsSettings graphics_;
    Palette palette_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    bool adopted_ = false;
    bool planWhenHeadless_ = false;
    PassTiming passTiming_ = PassTiming::Off;
    bool firstFrameDrawn_ = false;
    UiSource ui_;
    std::function<void()> beforeSurfaceDraw_;
    FrameStats stats_;
    std::unique_ptr<detail::RenderRegistry> registry_;
    std::unique_ptr<detail::FramePlanner> planner_;
    std::unique_ptr<detail::RenderBackend> backend_;
};

}  // namespace sl
