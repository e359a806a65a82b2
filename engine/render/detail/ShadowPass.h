#pragma once
// The sun's shadow maps: the depth of every shadow caster near the view, seen from the sun. Static
// casters go into one map that is drawn again only when the covered square moves or the level
// changes. The map the scene reads is a copy of it with the moving casters (characters, props)
// drawn over, remade when one of them moves: one lookup per pixel instead of one per map, which
// is what a software rasteriser pays for on every lit pixel.
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/GlCounters.h"
#include "engine/render/detail/GlMeshCache.h"
#include "engine/render/detail/GlProgram.h"

#include <cstdint>
#include <vector>

namespace sl::detail {

class ShadowPass {
public:
    ShadowPass() = default;
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool init(const GlPlatform& platform);
    // Returns true when the static casters were drawn again this time.
    // The sun map is made again only when a moving caster moved (or came, or went) or the static
    // casters were drawn again.
    bool draw(const FramePlan& plan, GlMeshCache& meshes, const std::vector<InstanceRange>& ranges,
              const MovingBatch& moving, const GpuMesh& movingGpu, GLuint instanceBuffer, GlCounters& counters);
    // The depth map the scene samples: every caster, static and moving, set up for comparison
    // sampling (1 x 1 until shadows are first drawn).
    GLuint sunMap() const { return sun_.texture; }
    // World to shadow-map texture coordinates (0..1) and depth.
    static Matrix4 textureMatrix(const ShadowSetup& shadow);

private:
    struct DepthMap {
        GLuint fbo = 0, texture = 0;
        int size = 0;
        bool filtered = true;
        void ensure(int size, bool filtered);
        void begin() const;
        void copyFrom(const DepthMap& other) const;
        void release();
    };
    void drawStatic(const FramePlan& plan, GlMeshCache& meshes, GlCounters& counters);
    void drawMoving(const FramePlan& plan, GlMeshCache& meshes, const std::vector<InstanceRange>& ranges,
                    const MovingBatch& moving, const GpuMesh& movingGpu, GLuint instanceBuffer, bool staticChanged,
                    GlCounters& counters);

    GlProgram program_;
    GLint uLightViewProjection_ = -1;
    DepthMap static_, sun_;
    std::uint64_t staticDrawn_ = 0;  // the plan's static version last drawn
    bool sunIsStatic_ = false;       // the sun map holds the static casters alone
    std::uint64_t movingDrawn_ = 0;  // the merged casters' hash last drawn into the sun map (0: redraw)
};

}  // namespace sl::detail
