#pragma once
// The graphics-device renderer: draws a frame plan and the UI into the current context's surface
// (OpenGL 3.3 core or OpenGL ES 3.0, see GlPlatform). Made by RenderSystem::attachSurface once the
// host has made its context current, destroyed before the context goes.
#include "engine/render/detail/EffectsPass.h"
#include "engine/render/detail/GlMeshCache.h"
#include "engine/render/detail/GlPassTimer.h"
#include "engine/render/detail/GlTextures.h"
#include "engine/render/detail/RenderBackend.h"
#include "engine/render/detail/ScenePass.h"
#include "engine/render/detail/ShadowPass.h"
#include "engine/render/detail/UiPass.h"

#include <memory>
#include <vector>

namespace sl::detail {

class GlRenderer : public RenderBackend {
public:
    // Nullptr (with the reason logged) when the context is too old or a shader does not build.
    static std::unique_ptr<GlRenderer> create(GlFlavour flavour);
    ~GlRenderer() override;

    const char* apiName() const override { return platform_.name(); }
    void drawFrame(const FramePlan& plan, const UiDrawList* ui, const UiSource& uiSource, FrameStats& stats) override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    void releaseUnused() override;
    void setPassTiming(PassTiming timing) override { timer_.setMode(timing, !platform_.isEs()); }
    void submit() override { glFlush(); }

private:
    explicit GlRenderer(GlFlavour flavour) : platform_(flavour) {}
    bool init();
    void uploadInstances(const FramePlan& plan);
    void bindSceneTarget(const FramePlan& plan);
    void presentSceneTarget(const FramePlan& plan, GlCounters& counters);

    GlPlatform platform_;
    GlMeshCache meshes_;
    GlTextures textures_;
    ShadowPass shadow_;
    ScenePass scene_;
    EffectsPass effects_;
    UiPass ui_;
    GlPassTimer timer_;
    MovingBatch moving_;
    GlStreamBuffer instanceBuffer_{GL_ARRAY_BUFFER};
    std::vector<InstanceData> instanceData_;
    std::vector<InstanceRange> ranges_;
    // The reduced-resolution target when the render scale is below 1, and the pass that stretches
    // it over the window (a plain textured triangle: cheaper on software rasterisers than a blit).
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    GlProgram present_;
    GLint presentScene_ = -1;
    GLuint presentVao_ = 0;
    bool presentSmooth_ = false;  // the scene texture's filter is linear
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace sl::detail
