#pragma once
// Particles and lines, blended over the lit scene; they test against its depth but do not write it.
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
    GLuint particleVao_ = 0, lineVao_ = 0;
    GlStreamBuffer particleBuffer_, lineBuffer_;
};

}  // namespace sl::detail
