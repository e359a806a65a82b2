#pragma once
// The lit scene from the main camera: merged static geometry and instanced meshes, nearest first,
// then the sky behind them. The lit shader comes in variants by what a draw needs (shadow filter,
// point lights, texture), built the first time each is used.
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/GlCounters.h"
#include "engine/render/detail/GlMeshCache.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlTextures.h"

#include <array>
#include <vector>

namespace sl::detail {

class ScenePass {
public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Builds the sky and the most used lit variants; false when one does not build.
    bool init(const GlPlatform& platform);
    // `moving`: the merged untextured moving copies (drawn once, where the nearest of them falls in
    // the near-to-far order); `movingGpu` their device copy.
    void draw(const FramePlan& plan, GlMeshCache& meshes, GlTextures& textures, const std::vector<InstanceRange>& ranges,
              const MovingBatch& moving, const GpuMesh& movingGpu,
              GLuint instanceBuffer, GLuint sunShadowMap, GlCounters& counters);

private:
    struct Lit {
        bool tried = false;
        GlProgram program;
        GLint viewProjection = -1, cameraPosition = -1, towardsSun = -1, sunColor = -1, ambientSky = -1,
              ambientGround = -1, fog = -1, fogColor = -1, shadowMatrix = -1, shadowNormalOffset = -1, shadowMap = -1,
              shadowTexel = -1, pointCount = -1, pointPosition = -1, pointColor = -1, texture = -1;
        unsigned frameSet = 0;  // the frame whose shared values it holds
        int lightMask = -1;     // the point lights it holds
    };
    // shadows: 0 none, 1 hard, 2 soft; lamps: 0 none, 1 per vertex, 2 per pixel.
    static int variantIndex(int shadows, int lamps, bool textured) { return (shadows * 3 + lamps) * 2 + (textured ? 1 : 0); }
    Lit* variant(int shadows, int lamps, bool textured);
    // Lets go of the variants these settings cannot pick (the one init() built to prove the shader
    // builds, those of a quality the player turned away from), as the settings change.
    void keepOnly(int shadows, int lamps, int unlit);
    void useForDraw(Lit& lit, const FramePlan& plan, std::uint8_t lights);
    void drawSky(const FramePlan& plan, GlCounters& counters);

    const GlPlatform* platform_ = nullptr;
    std::array<Lit, 18> lit_;
    bool texturedSeen_ = false;  // a textured draw came: its variants are built with the others
    int keptShadows_ = -1, keptLamps_ = -1;  // the settings keepOnly() last kept variants for
    unsigned frame_ = 0;
    GlProgram sky_;
    struct {
        GLint inverseViewProjection, cameraPosition, zenith, horizon, ground, towardsSun, sunColor, sunGlow;
    } skyU_{};
    GLuint emptyVao_ = 0;  // the sky needs no vertex data, but a bound vertex array
};

}  // namespace sl::detail
