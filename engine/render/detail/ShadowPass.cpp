#include "engine/render/detail/ShadowPass.h"

#include "engine/render/detail/GlShaders.h"

namespace sl::detail {

ShadowPass::~ShadowPass() {
    static_.release();
    sun_.release();
}

void ShadowPass::DepthMap::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (texture) glDeleteTextures(1, &texture);
    fbo = texture = 0;
}

void ShadowPass::DepthMap::ensure(int wanted, bool smooth) {
    if (texture && smooth != filtered) {
        // Linear filtering of a comparison gives a smooth 2 x 2 edge, for four depth reads instead
        // of one: worth it where pixels are cheap.
        filtered = smooth;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    }
    if (wanted == size && texture) return;
    size = wanted;
    filtered = smooth;
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // 16 bits of depth: plenty over the sun's 400 m deep view with the polygon offset below, and
    // half the memory (a 2048 map is 8 MB, not 16).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!fbo) glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glClear(GL_DEPTH_BUFFER_BIT);  // a fresh map holds no caster
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowPass::DepthMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowPass::DepthMap::copyFrom(const DepthMap& other) const {
    // Same size and format: the driver copies the memory as it is, for about what a clear costs.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, other.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glDepthMask(GL_TRUE);
    glBlitFramebuffer(0, 0, other.size, other.size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size, size);
}

bool ShadowPass::init(const GlPlatform& platform) {
    if (!program_.build(platform, "shadow depth", shaders::kDepthVertex, shaders::kDepthFragment)) return false;
    uLightViewProjection_ = program_.uniform("uLightViewProjection");
    static_.ensure(1, true);
    sun_.ensure(1, true);
    return true;
}

Matrix4 ShadowPass::textureMatrix(const ShadowSetup& shadow) {
    Matrix4 bias;
    bias.m[0] = bias.m[5] = bias.m[10] = 0.5f;
    bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
    return bias * shadow.lightViewProjection;
}

bool ShadowPass::draw(const FramePlan& plan, GlMeshCache& meshes, const std::vector<InstanceRange>& ranges,
                      const MovingBatch& moving, const GpuMesh& movingGpu, GLuint instanceBuffer,
                      GlCounters& counters) {
    if (!program_.ok()) return false;
    const bool resized = static_.size != plan.shadow.mapSize;
    static_.ensure(plan.shadow.mapSize, plan.shadow.soft);
    sun_.ensure(plan.shadow.mapSize, plan.shadow.soft);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Faces turned away from the sun are hidden behind the ones facing it in a closed shape, so
    // they are skipped, as in the camera's view (half the work); an open shape such as a roof
    // plane facing the sky still casts.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    program_.use();
    GlProgram::set(uLightViewProjection_, plan.shadow.lightViewProjection);
    const bool redraw = resized || staticDrawn_ != plan.shadow.staticVersion;
    if (redraw) {
        staticDrawn_ = plan.shadow.staticVersion;
        drawStatic(plan, meshes, counters);
    }
    drawMoving(plan, meshes, ranges, moving, movingGpu, instanceBuffer, redraw, counters);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return redraw;
}

void ShadowPass::drawStatic(const FramePlan& plan, GlMeshCache& meshes, GlCounters& counters) {
    static_.begin();
    GlMeshCache::useIdentityPlacement();
    const auto& chunks = plan.statics->chunks();
    for (int index : plan.staticCastShadow) {
        const StaticChunk& chunk = chunks[static_cast<std::size_t>(index)];
        const GpuMesh& gpu = meshes.forChunk(chunk);
        glBindVertexArray(gpu.vao);
        const auto count = static_cast<GLsizei>(chunk.castingIndexCount);  // the casters lead the list
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        counters.add(count / 3);
    }
}

void ShadowPass::drawMoving(const FramePlan& plan, GlMeshCache& meshes, const std::vector<InstanceRange>& ranges,
                            const MovingBatch& moving, const GpuMesh& movingGpu, GLuint instanceBuffer,
                            bool staticChanged, GlCounters& counters) {
    const auto& groups = *plan.groups;
    bool instanced = false;  // textured casters, drawn one instanced call per mesh
    for (std::size_t g = 0; g < groups.size(); ++g) instanced = instanced || (ranges[g].shadowCount > 0 && !moving.merges(groups[g]));
    const bool any = instanced || moving.shadowIndexCount() > 0;
    if (!staticChanged) {
        if (!any && sunIsStatic_) return;  // still the static casters alone
        // Nothing moved since the map was made (the hash covers every merged caster and the sun's view).
        if (any && !instanced && movingDrawn_ != 0 && movingDrawn_ == moving.shadowHash()) return;
    }
    // The static casters, then the moving ones over them: the nearer depth of the two stays.
    sun_.copyFrom(static_);
    sunIsStatic_ = !any;
    movingDrawn_ = instanced ? 0 : moving.shadowHash();
    if (moving.shadowIndexCount() > 0) {
        GlMeshCache::useIdentityPlacement();
        glBindVertexArray(movingGpu.vao);
        const auto count = static_cast<GLsizei>(moving.shadowIndexCount());
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(moving.shadowIndexFirst() * sizeof(std::uint32_t)));
        counters.add(count / 3);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const InstanceRange& r = ranges[g];
        if (r.shadowCount == 0 || moving.merges(groups[g])) continue;
        const GpuMesh& gpu = meshes.forMesh(groups[g].mesh);
        glBindVertexArray(gpu.vao);
        GlMeshCache::bindInstances(instanceBuffer, static_cast<std::size_t>(r.shadowFirst) * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, r.shadowCount);
        counters.add(gpu.indexCount / 3 * r.shadowCount);
    }
}

}  // namespace sl::detail
