#pragma once
// Builds the frame plan from the renderer's lists: culls against the camera and the shadow view,
// merges static geometry, groups moving meshes for instancing, picks the sun and the nearest point
// lights, and turns particles and lines into drawable vertices.
#include "engine/render/Palette.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/Frustum.h"
#include "engine/render/detail/StaticBatcher.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace sl {
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
}

namespace sl::detail {

class RenderRegistry;

class FramePlanner {
public:
    static constexpr int kMaxParticles = 16384;  // drawn at once; the rest of a frame's are skipped
    static constexpr float kSmallestPixels = 0.75f;  // moving meshes smaller than this on screen are skipped
    static constexpr float kShadowReach = 12.0f;     // world units a moving caster's shadow is looked down

    const FramePlan& build(const RenderRegistry& registry, const GraphicsSettings& graphics, const Palette& palette,
                           int screenWidth, int screenHeight);
    const FramePlan& plan() const { return plan_; }
    const StaticBatcher& statics() const { return statics_; }
    // A device drew the plan and holds every static chunk of it (see StaticBatcher::releaseGeometry).
    void releaseStaticGeometry() { statics_.releaseGeometry(); }
    // After a scene change: forget merged geometry and groups (and the meshes they keep alive).
    void reset();

private:
    void planView(Camera& camera);
    void planLights(const RenderRegistry& registry);
    void planShadow();
    void planStatics(const RenderRegistry& registry);
    void planMoving(const RenderRegistry& registry);
    void planParticles(const RenderRegistry& registry);
    void planLines(const RenderRegistry& registry);
    void place(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<const Material>& material,
               const Matrix4& placement, float scaleBound, bool castShadows);
    InstanceGroup& groupFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<const Texture>& texture);
    void planOpaqueOrder();
    std::uint8_t lightsReaching(const Bounds& box) const;
    void addLine(const LineRenderer& line);

    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };

    struct StaticShadowKey {
        Vector3 snappedCenter;
        Vector3 sunDirection;
        int mapSize = 0;
        unsigned staticsVersion = 0;
        bool operator==(const StaticShadowKey&) const = default;
    };

    FramePlan plan_;
    StaticShadowKey lastShadowKey_;
    std::uint64_t staticShadowVersion_ = 1;
    StaticBatcher statics_;
    Frustum viewFrustum_;
    Frustum shadowFrustum_;
    std::vector<InstanceGroup> groups_;
    std::unordered_map<std::pair<const void*, const void*>, std::size_t, PairHash> groupIndex_;
    std::vector<std::pair<float, const Light*>> lightScratch_;
    std::shared_ptr<const Material> fallbackMaterial_;
    float pixelAngle_ = 0;
};

}  // namespace sl::detail
