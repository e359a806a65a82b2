#pragma once
// The sun's shadow maps: the depth of every shadow caster near the view, seen from the sun. Static
// casters go into one map that is drawn again only when the covered square moves or the level
// changes; moving casters (characters, props) go into a second map every frame. A pixel is in
// shadow when either map says so.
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
    // The moving map is drawn again only when a moving caster moved (or came, or went).
    bool draw(const FramePlan& plan, GlMeshCache& meshes, const std::vector<InstanceRange>& ranges,
              const MovingBatch& moving, const GpuMesh& movingGpu, GLuint instanceBuffer, GlCounters& counters);
    // The depth maps, set up for comparison sampling (1 x 1 until shadows are first drawn).
    GLuint staticMap() const { return static_.texture; }
    GLuint movingMap() const { return moving_.texture; }
    // World to shadow-map texture coordinates (0..1) and depth.
    static Matrix4 textureMatrix(const ShadowSetup& shadow);

private:
    struct DepthMap {
        GLuint fbo = 0, texture = 0;
        int size = 0;
        bool filtered = true;
        void ensure(int size, bool filtered);
        void begin() const;
        void release();
    };
    void drawStatic(const FramePlan& plan, GlMeshCache& meshes, GlCounters& counters);
    void drawMoving(const FramePlan& plan, GlMeshCache& meshes, const std::vector<InstanceRange>& ranges,
                    const MovingBatch& moving, const GpuMesh& movingGpu, GLuint instanceBuffer, GlCounters& counters);

    GlProgram program_;
    GLint uLightViewProjection_ = -1;
    DepthMap static_, moving_;
    std::uint64_t staticDrawn_ = 0;  // the plan's static version last drawn
    bool movingEmpty_ = false;       // the moving map holds no caster (cleared)
    std::uint64_t movingDrawn_ = 0;  // the merged casters' hash last drawn (0: redraw)
};

}  // namespace sl::detail
