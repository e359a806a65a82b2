/*
 * Draws a planned frame: instance data and merged geometry are uploaded, the sun's shadow map is
 * drawn, then the scene and effects go into an offscreen target that is copied to the window under
 * the UI. Without a valid view, only a clear and the UI reach the window. Objects come from
 * create, which gives nothing back when the context is too old or a shader fails to build. The
 * passes share one instance buffer, with ranges_ telling them where each group's copies sit, so
 * uploadInstances must precede them.
 */
#include "engine/render/detail/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/detail/GlShaders.h"

#include <string>

#include <cstring>

namespace sl::detail {

std::unique_ptr<GlRenderer> GlRenderer::create(GlFlavour flavour) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(flavour));
    // A failed init destroys the half-built renderer here; its destructor deletes only what has a
    // nonzero name.
    if (!r->init()) return nullptr;
    return r;
}

GlRenderer::~GlRenderer() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (presentVao_) glDeleteVertexArrays(1, &presentVao_);
}

bool GlRenderer::init() {
    if (!platform_.contextIsRecentEnough()) {
        Log::error("renderer: the graphics context is version {} ({}), {} is needed", epoxy_gl_version(),
                   epoxy_is_desktop_gl() ? "desktop" : "ES", platform_.name());
        return false;
    }
    Log::info("renderer: {} on {} ({})", platform_.name(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // The checks stop at the first failure, so shaders after it are not tried and the log shows
    // only that one's messages.
    if (!shadow_.init(platform_) || !scene_.init(platform_) || !effects_.init(platform_) || !ui_.init(platform_) ||
        !present_.build(platform_, "present", shaders::kPresentVertex, shaders::kPresentFragment)) {
        Log::error("renderer: a shader did not build on {}; see the messages above", platform_.name());
        return false;
    }
    presentScene_ = present_.uniform("uScene");
    const GLenum err = glGetError();
    // An error left over from setup is reported but does not stop the renderer.
    if (err != GL_NO_ERROR) Log::warn("renderer: graphics error {:#x} while setting up", err);
    return true;
}

// A copy that both casts a shadow and is in view is stored twice, which keeps each range
// contiguous. With 2 shadow and 3 view copies in the first group and 1 and 4 in the second, the
// ranges start at 0 and 2, then at 5 and 6. Empty groups still get a range, so ranges_ keeps the
// same indices as plan.groups.
void GlRenderer::uploadInstances(const FramePlan& plan) {
    // Every group's copies in one buffer: the shadow ones, then the view ones, group by group.
    instanceData_.clear();
    ranges_.clear();
    for (const InstanceGroup& g : *plan.groups) {
        InstanceRange r;
        r.shadowFirst = static_cast<int>(instanceData_.size());
        r.shadowCount = static_cast<int>(g.castShadow.size());
        instanceData_.insert(instanceData_.end(), g.castShadow.begin(), g.castShadow.end());
        r.viewFirst = static_cast<int>(instanceData_.size());
        r.viewCount = static_cast<int>(g.inView.size());
        instanceData_.insert(instanceData_.end(), g.inView.begin(), g.inView.end());
        ranges_.push_back(r);
    }
    instanceBuffer_.fill(instanceData_.data(), instanceData_.size() * sizeof(InstanceData));
}

// Storage is allocated again only when the scene's size changes; the object names are generated
// once and reused. The target is left bound for drawing.
void GlRenderer::bindSceneTarget(const FramePlan& plan) {
    // The window has no depth buffer of its own (the full-size one would cost 3.5 MB at 1280 x 720
    // for the HUD, which never tests depth), so the 3D view is always drawn here and presented.
    if (!sceneFbo_ || sceneWidth_ != plan.sceneWidth || sceneHeight_ != plan.sceneHeight) {
        sceneWidth_ = plan.sceneWidth;
        sceneHeight_ = plan.sceneHeight;
        if (!sceneFbo_) {
            glGenFramebuffers(1, &sceneFbo_);
            glGenTextures(1, &sceneColor_);
            glGenRenderbuffers(1, &sceneDepth_);
            // A core profile refuses to draw without a vertex array bound, even when no attributes
            // are read, so the present pass keeps an empty one.
            glGenVertexArrays(1, &presentVao_);
        }
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sceneWidth_, sceneHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Has to match the nearest filter just set, or presentSceneTarget would skip the switch to
        // linear after a resize.
        presentSmooth_ = false;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneWidth_, sceneHeight_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            Log::error("renderer: the {}x{} scene target is incomplete ({:#x})", sceneWidth_, sceneHeight_, status);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
}

// Copies the scene's colour to the window, stretched from the scene's size to the screen's. Depth
// test, culling and blending are turned off and left off for whatever draws next.
void GlRenderer::presentSceneTarget(const FramePlan& plan, GlCounters& counters) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, plan.screenWidth, plan.screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    present_.use();
    GlProgram::set(presentScene_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    // At full scale every pixel is one texel: filtering would give the same colours, at four reads each.
    const bool smooth = plan.graphics.smoothUpscale && plan.sceneWidth != plan.screenWidth;
    // The filter is stored in the texture, so it is changed only when the wanted one differs. The
    // scene's texture must already be bound here.
    if (presentSmooth_ != smooth) {
        presentSmooth_ = smooth;
        const GLint filter = presentSmooth_ ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    glBindVertexArray(presentVao_);
    // Three vertices with no buffers behind them: the vertex shader has to work out their
    // positions by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counters.add(1);
    glBindVertexArray(0);
}

// The order matters: uploads come before the passes that read them, the shadow map before the
// scene that samples it, and the UI last, over the presented picture. Each endPass charges the
// time since the previous mark to the named pass. A null ui skips the UI's drawing but not its
// time mark.
void GlRenderer::drawFrame(const FramePlan& plan, const UiDrawList* ui, const UiSource& uiSource, FrameStats& stats) {
    GlCounters counters;
    timer_.beginFrame();
    // Runs without a view too, so new static chunks are uploaded even while a menu is showing.
    meshes_.pruneChunks(*plan.statics);
    // Set only when the view is valid, and used only under that same condition.
    const GpuMesh* movingGpu = nullptr;
    if (plan.view.valid) {
        uploadInstances(plan);
        moving_.build(plan);
        movingGpu = &meshes_.forMoving(moving_);
        timer_.endPass(RenderPass::Upload);
        if (plan.shadow.enabled) {
            stats.staticShadowsRedrawn =
                shadow_.draw(plan, meshes_, ranges_, moving_, *movingGpu, instanceBuffer_.id(), counters);
            timer_.endPass(RenderPass::Shadows);
        }
    }
    if (plan.view.valid) {
        // Bound after the shadows, which are drawn into a map of their own.
        bindSceneTarget(plan);
        glViewport(0, 0, plan.sceneWidth, plan.sceneHeight);
        // Clearing depth obeys the depth mask, so writes must be on or the old depth would stay.
        glDepthMask(GL_TRUE);
        platform_.clearDepthToFar();
        // The sky is drawn over every pixel the scene leaves, so the colour needs no clear; a tiled
        // phone GPU is told the old colour need not be loaded either.
        platform_.discardColor();
        glClear(GL_DEPTH_BUFFER_BIT);
        timer_.endPass(RenderPass::Clear);
        scene_.draw(plan, meshes_, textures_, ranges_, moving_, *movingGpu, instanceBuffer_.id(), shadow_.sunMap(),
                    counters);
        timer_.endPass(RenderPass::Scene);
        effects_.draw(plan, counters);
        timer_.endPass(RenderPass::Effects);
        // Called once per frame in either branch, just before the window's framebuffer is first
        // bound for drawing.
        if (beforeSurfaceDraw) beforeSurfaceDraw();
        presentSceneTarget(plan, counters);
    } else {
        // No 3D view (the menus): the window is cleared to the horizon's colour, under the UI.
        if (beforeSurfaceDraw) beforeSurfaceDraw();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, plan.screenWidth, plan.screenHeight);
        glClearColor(plan.skyHorizon.r, plan.skyHorizon.g, plan.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        timer_.endPass(RenderPass::Clear);
    }
    timer_.endPass(RenderPass::Present);
    glViewport(0, 0, plan.screenWidth, plan.screenHeight);
    if (ui) stats.uiQuads = ui_.draw(*ui, uiSource, textures_, plan.screenWidth, plan.screenHeight, counters);
    timer_.endPass(RenderPass::Ui);
    stats.drawCalls = counters.drawCalls;
    stats.triangles = counters.triangles;
    stats.passTiming = timer_.mode();
    // With timer queries these times belong to an earlier frame than the counters beside them.
    for (int p = static_cast<int>(RenderPass::Upload); p < kRenderPassCount; ++p)
        stats.passMillis[p] = timer_.millis()[static_cast<std::size_t>(p)];
    // Remembered for readPixels, which refuses to read before a first frame has set a size.
    lastWidth_ = plan.screenWidth;
    lastHeight_ = plan.screenHeight;
}

// Reads the window's back buffer as RGBA, four bytes per pixel, with the top row first. Swapping
// buffers may leave the back buffer undefined, so it should be called after drawFrame and before
// the swap.
bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    width = lastWidth_;
    height = lastHeight_;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.assign(row * static_cast<std::size_t>(height), 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // The device's rows run from the bottom; pictures run from the top.
    std::vector<std::uint8_t> swap(row);
    // Rows are swapped in pairs from the outside in. With a height of 5, rows 0 and 4 and rows 1
    // and 3 trade places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return true;
}

void GlRenderer::releaseUnused() {
    meshes_.releaseUnused();
    textures_.releaseUnused();
}

}  // namespace sl::detail
