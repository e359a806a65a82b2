/*
 * Draws a frame's lines first, then its alpha particles, then its additive ones, from lists the
 * plan already holds. init has to succeed before anything shows, with a GL context current, since
 * it builds both programs and creates the vertex arrays. draw sets the depth and blend state
 * common to both helpers, and each helper picks its own blend function. Particles are expanded on
 * the CPU to four vertices each and joined into triangles by an index buffer that grows on demand.
 */
#include "engine/render/detail/EffectsPass.h"

#include "engine/render/detail/GlShaders.h"

#include <cstddef>
#include <cstdint>

namespace sl::detail {

// 12 bytes of position, 4 of size and 4 of colour make 20. The shader reads position and size as
// one four-float attribute, so padding between them would shift the size.
static_assert(sizeof(ParticleDraw) == 20, "particle instance layout below assumes 5 packed words");
static_assert(sizeof(LineVertex) == 16, "line vertex layout below assumes 4 packed words");

// Needs the GL context still current. Names still at zero were not created, as after a failed
// init, and are skipped.
EffectsPass::~EffectsPass() {
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
    if (quadIndices_) glDeleteBuffers(1, &quadIndices_);
}

// Call with particleVao_ bound, because the element buffer binding belongs to the vertex array.
// Growing past the request keeps a slowly rising particle count from rebuilding every frame: 100
// quads allocate 100 + 50 + 64 = 214, and later calls up to 214 return at once.
void EffectsPass::ensureQuadIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    indexedQuads_ = quads + quads / 2 + 64;
    std::vector<std::uint32_t> indices;
    indices.reserve(indexedQuads_ * 6);
    // The corners run as a strip would: (0,0), (1,0), (0,1), (1,1); the shader takes the corner from
    // the vertex number.
    for (std::uint32_t q = 0; q < indexedQuads_; ++q) {
        const std::uint32_t b = q * 4;
        // Quad 1 starts at vertex 4 and gives 4 5 6 and 6 5 7, two triangles sharing the 5-6
        // diagonal.
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    if (!quadIndices_) glGenBuffers(1, &quadIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);  // recorded in the bound vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

bool EffectsPass::init(const GlPlatform& platform) {
    if (!particles_.build(platform, "particles", shaders::kParticleVertex, shaders::kParticleFragment)) return false;
    if (!lines_.build(platform, "lines", shaders::kLineVertex, shaders::kLineFragment)) return false;
    uParticleViewProjection_ = particles_.uniform("uViewProjection");
    uCameraRight_ = particles_.uniform("uCameraRight");
    uCameraUp_ = particles_.uniform("uCameraUp");
    uLineViewProjection_ = lines_.uniform("uViewProjection");
    glGenVertexArrays(1, &particleVao_);
    glGenVertexArrays(1, &lineVao_);
    return true;
}

void EffectsPass::draw(const FramePlan& plan, GlCounters& counters) {
    if (plan.alphaParticles.empty() && plan.additiveParticles.empty() && plan.lineTriangles.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // With depth writes off, overlapping blended shapes do not cut holes in one another. The mask
    // is turned back on at the end because it also governs depth clears.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    drawLines(plan, counters);
    drawParticles(plan, plan.alphaParticles, false, counters);
    drawParticles(plan, plan.additiveParticles, true, counters);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void EffectsPass::drawParticles(const FramePlan& plan, const std::vector<ParticleDraw>& particles, bool additive,
                                GlCounters& counters) {
    if (particles.empty() || !particles_.ok()) return;
    // Additive blending keeps the full destination colour, so the order of those particles does
    // not matter; alpha blending depends on draw order.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    particles_.use();
    GlProgram::set(uParticleViewProjection_, plan.view.viewProjection);
    GlProgram::set(uCameraRight_, plan.view.right);
    GlProgram::set(uCameraUp_, plan.view.up);
    glBindVertexArray(particleVao_);
    corners_.clear();
    for (const ParticleDraw& p : particles) corners_.insert(corners_.end(), 4, p);
    // glVertexAttribPointer records the array buffer bound when it is called, so the data is
    // filled before the attributes are described. Three particles make 12 vertices, 240 bytes.
    particleBuffer_.fill(corners_.data(), corners_.size() * sizeof(ParticleDraw));
    const auto stride = static_cast<GLsizei>(sizeof(ParticleDraw));
    glEnableVertexAttribArray(shaders::kParticleCenterSize);
    glVertexAttribPointer(shaders::kParticleCenterSize, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(shaders::kParticleColor);
    glVertexAttribPointer(shaders::kParticleColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleDraw, color)));
    ensureQuadIndices(particles.size());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT, nullptr);
    counters.add(static_cast<int>(particles.size()) * 2);
    glBindVertexArray(0);
}

void EffectsPass::drawLines(const FramePlan& plan, GlCounters& counters) {
    if (plan.lineTriangles.empty() || !lines_.ok()) return;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lines_.use();
    GlProgram::set(uLineViewProjection_, plan.view.viewProjection);
    glBindVertexArray(lineVao_);
    lineBuffer_.fill(plan.lineTriangles.data(), plan.lineTriangles.size() * sizeof(LineVertex));
    const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
    glEnableVertexAttribArray(shaders::kFlatPosition);
    glVertexAttribPointer(shaders::kFlatPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(shaders::kFlatColor);
    glVertexAttribPointer(shaders::kFlatColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(plan.lineTriangles.size()));
    counters.add(static_cast<int>(plan.lineTriangles.size() / 3));
    glBindVertexArray(0);
}

}  // namespace sl::detail
