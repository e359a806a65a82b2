#pragma once
// Particles and lines, blended over the lit scene; they test against its depth but do not write it.
// Each particle is written out as its four corners and all of one blend are drawn with one indexed
// call: a software rasteriser pays per instance of an instanced draw (and allocates each time).
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/GlCounters.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlStreamBuffer.h"

namespace sl::detail {

class EffectsPass {
public:
    EffectsPass() = default;
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    bool init(const GlPlatform& platform);
    void draw(const FramePlan& plan, GlCounters& counters);

private:
    void drawParticles(const FramePlan& plan, const std::vector<ParticleDraw>& particles, bool additive,
                       GlCounters& counters);
    void drawLines(const FramePlan& plan, GlCounters& counters);

    GlProgram particles_;
    GLint uParticleViewProjection_ = -1, uCameraRight_ = -1, uCameraUp_ = -1;
    GlProgram lines_;
    GLint uLineViewProjection_ = -1;
    void ensureQuadIndices(std::size_t quads);

    GLuint particleVao_ = 0, lineVao_ = 0;
    GLuint quadIndices_ = 0;          // 0 1 2, 2 1 3 for every four corners (kept by particleVao_)
    std::size_t indexedQuads_ = 0;
    std::vector<ParticleDraw> corners_;  // every particle four times, in corner order
    GlStreamBuffer particleBuffer_, lineBuffer_;
};

}  // namespace sl::detail
