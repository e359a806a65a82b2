/*
 * Runs the renderer's part of each frame: the planner turns the registered components into a frame
 * plan, and the backend, present only while a surface is attached, draws it. Settings, palette and
 * screen size are just stored by their setters and read at the next onRender(). Components that
 * existed before the renderer are adopted once, in whichever stage comes first. Without a backend,
 * onRender() either stops after sizing the cameras or, when asked to, plans and fills the
 * statistics without drawing.
 */
#include "engine/render/Render.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/detail/FramePlanner.h"
#include "engine/render/detail/GlRenderer.h"
#include "engine/render/detail/RenderBackend.h"
#include "engine/render/detail/RenderRegistry.h"

#include <algorithm>
#include <chrono>

namespace sl {

RenderSystem::RenderSystem() : RenderSystem(GraphicsSettings{}) {}

RenderSystem::RenderSystem(const GraphicsSettings& graphics)
    : graphics_(graphics.clamped()),
      registry_(std::make_unique<detail::RenderRegistry>()),
      planner_(std::make_unique<detail::FramePlanner>()) {}

// Defined here because the header only forward-declares the types its unique_ptrs own, and
// destroying them needs the full definitions.
RenderSystem::~RenderSystem() = default;

void RenderSystem::setGraphics(const GraphicsSettings& graphics) { graphics_ = graphics.clamped(); }

void RenderSystem::setPalette(const Palette& palette) { palette_ = palette; }

void RenderSystem::setScreenSize(int width, int height) {
    // A host may report a size of zero; at least one pixel keeps later divisions by width or
    // height defined.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

bool RenderSystem::attachSurface(GraphicsApi api) {
    const detail::GlFlavour flavour =
        api == GraphicsApi::OpenGlEs30 ? detail::GlFlavour::Es30 : detail::GlFlavour::Desktop33;
    backend_ = detail::GlRenderer::create(flavour);
    // The hook may have been set before there was a backend, so each new one is handed the stored
    // copy.
    if (backend_) backend_->beforeSurfaceDraw = beforeSurfaceDraw_;
    return backend_ != nullptr;
}

void RenderSystem::detachSurface() { backend_.reset(); }

bool RenderSystem::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    return backend_ && backend_->readPixels(rgba, width, height);
}

void RenderSystem::setBeforeSurfaceDraw(std::function<void()> hook) {
    beforeSurfaceDraw_ = std::move(hook);
    if (backend_) backend_->beforeSurfaceDraw = beforeSurfaceDraw_;
}

void RenderSystem::submitFrame() {
    if (backend_) backend_->submit();
}

const char* RenderSystem::graphicsApi() const { return backend_ ? backend_->apiName() : "none"; }

const detail::FramePlan& RenderSystem::lastPlan() const { return planner_->plan(); }

void RenderSystem::adoptExistingComponents(Engine& engine) {
    adopted_ = true;
    registry_->adoptAll(engine);
}

void RenderSystem::onFrameStart(Engine& engine) {
    // The first stage of the first frame: pick up whatever was built before the renderer existed.
    if (!adopted_) adoptExistingComponents(engine);
}

void RenderSystem::onRender(Engine& engine) {
    // Covers a render stage that is reached before this system has had an onFrameStart().
    if (!adopted_) adoptExistingComponents(engine);
    if (!backend_ && !planWhenHeadless_) {
        // Cameras still learn the screen size although nothing is planned. stats_ is left as it
        // was.
        for (Camera* c : registry_->cameras()) c->setPixelSize(screenWidth_, screenHeight_);
        return;
    }
    const auto planStart = std::chrono::steady_clock::now();
    const detail::FramePlan& plan = planner_->build(*registry_, graphics_, palette_, screenWidth_, screenHeight_);
    // Clears the last frame's numbers before the plan's counts go in; drawFrame() receives the
    // same struct afterwards.
    stats_ = {};
    if (passTiming_ != PassTiming::Off)
        stats_.passMillis[static_cast<int>(RenderPass::Plan)] =
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - planStart).count();
    stats_.visibleRenderers = plan.visibleRenderers;
    stats_.culledRenderers = plan.culledRenderers;
    stats_.staticBatches = static_cast<int>(plan.staticInView.size());
    stats_.pointLights = plan.pointLightCount;
    stats_.particles = static_cast<int>(plan.alphaParticles.size() + plan.additiveParticles.size());
    // A headless planning run ends here, with the draw call, triangle and UI counts at zero.
    if (!backend_) return;
    const UiDrawList* ui = ui_.drawList ? ui_.drawList() : nullptr;
    backend_->setPassTiming(passTiming_);
    backend_->drawFrame(plan, ui, ui_, stats_);
    // Must come after drawFrame(), since plan is a reference to data the planner holds.
    planner_->releaseStaticGeometry();
    if (!firstFrameDrawn_) {
        // bench/startup times the launch up to this line.
        firstFrameDrawn_ = true;
        Log::info("renderer: first frame drawn");
    }
}

void RenderSystem::onSceneUnloaded(Engine& /*engine*/) {
    planner_->reset();
    if (backend_) backend_->releaseUnused();
}

}  // namespace sl
