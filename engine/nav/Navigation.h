#pragma once
// Navigation: the manual.
//
// SETTING UP
//   engine.addSystem(std::make_unique<PhysicsWorld>());
//   engine.addSystem(std::make_unique<Navigation>(settings));   // after the physics world
// The engine owns the system. Colliders marked navigationSource (engine/physics/Collider.h) are the
// ground agents walk on and the obstacles on it; NavAreaVolume boxes give the polygons inside them an
// area ("cover" volumes make the area "cover").
//
// BAKING
// At the end of the frame in which a scene was opened the mesh is baked from that scene (and also at
// the end of an engine's first frame); bake() does it at once. A bake is cached per scene: when the
// scene's geometry, volumes and settings are unchanged, the mesh comes back from memory, or from the
// cache directory (one file per scene). A cached file is checked by size, checksum, geometry key and
// tile layout before any of it is handed to Detour; a file that fails is rebuilt and rewritten, with a
// warning naming the file and the reason.
//
// AREAS
// Index 0 is "walkable" (all ground), 1 is "not walkable" (volumes of it cut holes); further names
// get the next index when defined or first used by a volume, up to index 15. areaIndex gives -1 for
// an unknown name, and areaMask(index) is 1 shifted left by (index modulo 32), so an unknown name
// gives the mask of bit 31, which no polygon has: queries with it find nothing.
//
// QUERIES
//   nearestPosition(source, maxDistance, areas, hit): the nearest mesh point within maxDistance whose
//     polygon is in one of the areas.
//   findPath(from, to, areas, path): corners of the shortest path.
//
// AGENTS (NavAgent)
// Components that walk their object's root over the mesh, moved by this system after the frame's
// updates, routines and delayed calls (in the animation stage, before late updates), in scaled time.
// Path requests are served a few per frame (NavigationSettings::pathRequestsPerFrame); until then an
// agent keeps its old path. Agents do not avoid each other.
//
// ROBUSTNESS
// Positions and distances that are NaN or infinite are refused with an error; degenerate triangles
// are skipped; a query with no mesh finds nothing.
#include "engine/core/EngineSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavAreaVolume.h"
#include "engine/nav/NavTypes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

namespace detail {
struct NavigationImpl;
}

struct NavigationSettings {
    NavBakeSettings bake;
    std::filesystem::path cacheDirectory;  // baked meshes are kept here; empty: in memory only
    bool bakeOnSceneLoad = true;
    int pathRequestsPerFrame = 8;
};

class Navigation : public EngineSystem {
public:
    static constexpr int kWalkableArea = 0;
    static constexpr int kNotWalkableArea = 1;
    static constexpr int kMaxAreas = 16;

    enum class BakeSource { None, Built, MemoryCache, DiskCache };

    explicit Navigation(NavigationSettings settings = {});
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // ---- Areas ----------------------------------------------------------------------------------
    // Index of the named area, defining it if new; -1 (with an error) when all 16 are taken.
    int defineArea(std::string_view name, float cost = 1.0f);
    int areaIndex(std::string_view name) const;  // -1 for an unknown name
    static AreaMask areaMask(int index) { return AreaMask{1} << (static_cast<unsigned>(index) & 31u); }
    // Path cost per metre in the area (>= 1 makes agents avoid it).
    void setAreaCost(int index, float cost);

    // ---- Baking ---------------------------------------------------------------------------------
    // Bakes the open scene's mesh now (or takes it from the cache). False when nothing is walkable.
    bool bake(Engine& engine);
    bool hasMesh() const;
    BakeSource lastBakeSource() const;
    double lastBakeMilliseconds() const;
    int polygonCount() const;
    void clearMemoryCache();

    // ---- Queries --------------------------------------------------------------------------------
    bool nearestPosition(const Vector3& source, float maxDistance, AreaMask areas, NavPosition& hit) const;
    bool findPath(const Vector3& from, const Vector3& to, AreaMask areas, NavPath& path) const;

    // Engine stages.
    void onAnimate(Engine& engine, float dt) override;
    void onEndOfFrame(Engine& engine) override;
    void onSceneUnloaded(Engine& engine) override;

private:
    friend class NavAgent;
    friend class NavAreaVolume;
    std::unique_ptr<detail::NavigationImpl> impl_;
};

}  // namespace sl
