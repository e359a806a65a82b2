#include "engine/render/detail/ScenePass.h"

#include "engine/core/Log.h"
#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/ShadowPass.h"

#include <algorithm>
#include <string>

namespace sl::detail {

ScenePass::~ScenePass() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool ScenePass::init(const GlPlatform& platform) {
    platform_ = &platform;
    if (!sky_.build(platform, "sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
    const GlProgram& s = sky_;
    skyU_ = {s.uniform("uInverseViewProjection"), s.uniform("uCameraPosition"), s.uniform("uZenith"),
             s.uniform("uHorizon"), s.uniform("uGround"), s.uniform("uTowardsSun"), s.uniform("uSunColor"),
             s.uniform("uSunGlow")};
    glGenVertexArrays(1, &emptyVao_);
    // The plainest variant proves the lit shader builds on this device; the others are built for
    // the graphics settings in use when a frame first needs them, and the ones those settings
    // cannot pick are let go (each costs the software rasteriser one to two megabytes), see draw().
    return variant(0, 0, false) != nullptr;
}

ScenePass::Lit* ScenePass::variant(int shadows, int lamps, bool textured) {
    Lit& lit = lit_[static_cast<std::size_t>(variantIndex(shadows, lamps, textured))];
    if (lit.tried) return lit.program.ok() ? &lit : nullptr;
    lit.tried = true;
    const std::string defines = "#define SHADOWS " + std::to_string(shadows) + "\n#define POINT_LIGHTS " +
                                std::to_string(lamps) + "\n#define TEXTURED " + (textured ? "1" : "0") + "\n";
    if (!lit.program.build(*platform_, "lit", shaders::kLitVertex, shaders::kLitFragment, defines)) {
        Log::error("renderer: lit shader variant (shadows {}, lamps {}, texture {}) did not build", shadows, lamps,
                   textured);
        return nullptr;
    }
    const GlProgram& p = lit.program;
    lit.viewProjection = p.uniform("uViewProjection");
    lit.cameraPosition = p.uniform("uCameraPosition");
    lit.towardsSun = p.uniform("uTowardsSun");
    lit.sunColor = p.uniform("uSunColor");
    lit.ambientSky = p.uniform("uAmbientSky");
    lit.ambientGround = p.uniform("uAmbientGround");
    lit.fog = p.uniform("uFog");
    lit.fogColor = p.uniform("uFogColor");
    lit.shadowMatrix = p.uniform("uShadowMatrix");
    lit.shadowNormalOffset = p.uniform("uShadowNormalOffset");
    lit.shadowMap = p.uniform("uShadowMap");
    lit.shadowTexel = p.uniform("uShadowTexel");
    lit.pointCount = p.uniform("uPointCount");
    lit.pointPosition = p.uniform("uPointPosition");
    lit.pointColor = p.uniform("uPointColor");
    lit.texture = p.uniform("uTexture");
    return &lit;
}

void ScenePass::keepOnly(int shadows, int lamps, int unlit) {
    if (shadows == keptShadows_ && lamps == keptLamps_) return;
    keptShadows_ = shadows;
    keptLamps_ = lamps;
    for (int s = 0; s < 3; ++s)
        for (int l = 0; l < 3; ++l) {
            if (s == shadows && (l == lamps || l == unlit)) continue;
            for (bool textured : {false, true}) {
                Lit& lit = lit_[static_cast<std::size_t>(variantIndex(s, l, textured))];
                lit.program.release();
                lit.tried = false;
                lit.frameSet = 0;
                lit.lightMask = -1;
            }
        }
}

void ScenePass::useForDraw(Lit& lit, const FramePlan& plan, std::uint8_t lights) {
    lit.program.use();
    if (lit.frameSet != frame_) {
        // What every draw of the frame shares, sent once per variant per frame.
        lit.frameSet = frame_;
        lit.lightMask = -1;
        const ViewSetup& v = plan.view;
        GlProgram::set(lit.viewProjection, v.viewProjection);
        GlProgram::set(lit.cameraPosition, v.position);
        GlProgram::set(lit.towardsSun, -plan.sun.direction);
        GlProgram::setRgb(lit.sunColor, plan.sun.present ? plan.sun.color : Rgba::black());
        GlProgram::setRgb(lit.ambientSky, plan.ambientSky);
        GlProgram::setRgb(lit.ambientGround, plan.ambientGround);
        glUniform2f(lit.fog, plan.fogStart, 1.0f / (plan.fogEnd - plan.fogStart));
        GlProgram::setRgb(lit.fogColor, plan.skyHorizon);
        GlProgram::set(lit.shadowMatrix, ShadowPass::textureMatrix(plan.shadow));
        GlProgram::set(lit.shadowNormalOffset, plan.shadow.worldTexel * 1.5f);
        GlProgram::set(lit.shadowTexel, 1.0f / static_cast<float>(std::max(plan.shadow.mapSize, 1)));
        GlProgram::set(lit.texture, 0);
        GlProgram::set(lit.shadowMap, 1);
    }
    if (lit.pointCount < 0 || lights == lit.lightMask) return;
    // Only the lights that reach this draw: the rest would cost every pixel and add nothing.
    lit.lightMask = lights;
    float positions[8 * 4] = {};
    float colors[8 * 3] = {};
    int n = 0;
    for (int i = 0; i < plan.pointLightCount; ++i) {
        if (!(lights & (1u << i))) continue;
        const PointLightSetup& l = plan.pointLights[static_cast<std::size_t>(i)];
        positions[n * 4 + 0] = l.position.x;
        positions[n * 4 + 1] = l.position.y;
        positions[n * 4 + 2] = l.position.z;
        positions[n * 4 + 3] = 1.0f / std::max(l.range * l.range, 1e-4f);
        colors[n * 3 + 0] = l.color.r;
        colors[n * 3 + 1] = l.color.g;
        colors[n * 3 + 2] = l.color.b;
        ++n;
    }
    GlProgram::set(lit.pointCount, n);
    glUniform4fv(lit.pointPosition, 8, positions);
    glUniform3fv(lit.pointColor, 8, colors);
}

void ScenePass::draw(const FramePlan& plan, GlMeshCache& meshes, GlTextures& textures,
                     const std::vector<InstanceRange>& ranges, const MovingBatch& moving, const GpuMesh& movingGpu,
                     GLuint instanceBuffer, GLuint sunShadowMap, GlCounters& counters) {
    ++frame_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from the front (see Mesh.h)
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sunShadowMap);
    glActiveTexture(GL_TEXTURE0);
    GlMeshCache::useIdentityPlacement();

    const int shadows = !plan.shadow.enabled ? 0 : (plan.shadow.soft ? 2 : 1);
    const int lamps = plan.graphics.pixelLights ? 2 : 1;
    // Lamps worked out per vertex cost nothing per pixel, so draws out of every lamp's reach use
    // the same program with no lamps in its list (one program fewer to build and keep); lamps per
    // pixel pass three more values to every pixel, which unlit draws skip with a variant of their own.
    const int unlit = lamps == 2 ? 0 : lamps;
    // Every variant these settings can pick, built now rather than when a lamp first comes into
    // reach in the middle of a fight (already built ones cost nothing here). The textured ones
    // wait for the first textured draw: a scene of flat colours never pays for them.
    keepOnly(shadows, lamps, unlit);
    for (int l : {unlit, lamps}) {
        variant(shadows, l, false);
        if (texturedSeen_) variant(shadows, l, true);
    }
    const auto& chunks = plan.statics->chunks();
    const auto& groups = *plan.groups;
    const Texture* boundTexture = nullptr;
    bool movingDrawn = moving.viewIndexCount() == 0;
    for (const OpaqueDraw& d : plan.opaque) {
        if (!d.isChunk && moving.merges(groups[static_cast<std::size_t>(d.index)])) {
            if (movingDrawn) continue;
            movingDrawn = true;
            Lit* lit = variant(shadows, moving.viewLights() == 0 ? unlit : lamps, false);
            if (!lit) continue;
            useForDraw(*lit, plan, moving.viewLights());
            glBindVertexArray(movingGpu.vao);
            const auto count = static_cast<GLsizei>(moving.viewIndexCount());
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
            counters.add(count / 3);
            continue;
        }
        const std::shared_ptr<const Texture>& texture =
            d.isChunk ? chunks[static_cast<std::size_t>(d.index)].texture : groups[static_cast<std::size_t>(d.index)].texture;
        if (texture && !texturedSeen_) {
            texturedSeen_ = true;
            for (int l : {unlit, lamps}) variant(shadows, l, true);
        }
        Lit* lit = variant(shadows, d.lights == 0 ? unlit : lamps, texture != nullptr);
        if (!lit) continue;
        useForDraw(*lit, plan, d.lights);
        if (texture && texture.get() != boundTexture) {
            boundTexture = texture.get();
            glBindTexture(GL_TEXTURE_2D, textures.forMaterial(texture));
        }
        if (d.isChunk) {
            const GpuMesh& gpu = meshes.forChunk(chunks[static_cast<std::size_t>(d.index)]);
            glBindVertexArray(gpu.vao);
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            counters.add(gpu.indexCount / 3);
        } else {
            const InstanceRange& r = ranges[static_cast<std::size_t>(d.index)];
            const GpuMesh& gpu = meshes.forMesh(groups[static_cast<std::size_t>(d.index)].mesh);
            glBindVertexArray(gpu.vao);
            GlMeshCache::bindInstances(instanceBuffer, static_cast<std::size_t>(r.viewFirst) * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, r.viewCount);
            counters.add(gpu.indexCount / 3 * r.viewCount);
        }
    }
    glBindVertexArray(0);
    drawSky(plan, counters);
}

void ScenePass::drawSky(const FramePlan& plan, GlCounters& counters) {
    if (!sky_.ok()) return;
    // Drawn last at the far plane, so only the pixels nothing else covered pay for it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.use();
    GlProgram::set(skyU_.inverseViewProjection, plan.view.viewProjection.inverse());
    GlProgram::set(skyU_.cameraPosition, plan.view.position);
    GlProgram::setRgb(skyU_.zenith, plan.skyZenith);
    GlProgram::setRgb(skyU_.horizon, plan.skyHorizon);
    GlProgram::setRgb(skyU_.ground, Rgba::lerp(plan.skyHorizon, plan.ambientGround, 0.5f));
    GlProgram::set(skyU_.towardsSun, -plan.sun.direction);
    GlProgram::setRgb(skyU_.sunColor, plan.sun.present ? plan.sun.color : Rgba::black());
    GlProgram::set(skyU_.sunGlow, plan.graphics.richEffects ? 1.0f : 0.55f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counters.add(1);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace sl::detail
