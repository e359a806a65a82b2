/*
 * Turns a scene's ground and area volumes into a Detour mesh and answers position and path queries
 * on it. A bake collects the input, derives a key and a tile layout from it, then tries the memory
 * cache, the disk cache and a fresh build in that order, loading the first usable result into the
 * shared runtime. The public class works through its implementation object, which holds the agent
 * and volume lists, the area tables and the search buffers. Stage callbacks move the agents, start
 * a bake when the scene id has changed, and drop the mesh on unload.
 */
#include "engine/nav/Navigation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/detail/NavCache.h"
#include "engine/nav/detail/NavInput.h"
#include "engine/nav/detail/NavigationImpl.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <chrono>
#include <cmath>

namespace sl {

// Adds up the distances between neighbouring corners, height included. Starting at index 1 makes
// an empty path or a single corner give 0; corners at x 0, 3 and 7 on one line give 3 + 4 = 7.
float NavPath::length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += Vector3::distance(corners[i - 1], corners[i]);
    return total;
}

namespace detail {

NavigationImpl::NavigationImpl(NavigationSettings s) : settings(std::move(s)) {
    // The position in this list is the area index, so these two names must stay first and in this
    // order to match kWalkableArea and kNotWalkableArea.
    areaNames = {"walkable", "not walkable"};
    // An area that a volume introduces by name costs 1 until setAreaCost changes it.
    areaCosts.fill(1.0f);
}

// Finds a name or appends it. Nothing here removes or reorders entries, so an index stays with its
// name. The first new name gets 2; once 16 are stored a new name gives -1, while known names are
// still found.
int NavigationImpl::areaForVolume(const std::string& name) {
    for (std::size_t i = 0; i < areaNames.size(); ++i)
        if (areaNames[i] == name) return static_cast<int>(i);
    if (static_cast<int>(areaNames.size()) >= Navigation::kMaxAreas) return -1;
    areaNames.push_back(name);
    return static_cast<int>(areaNames.size()) - 1;
}

void NavigationImpl::collect(Engine& engine, NavInput& input) {
    if (PhysicsWorld* physics = engine.system<PhysicsWorld>()) {
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        for (Collider* c : physics->colliders()) {
            if (!c->navigationSource() || c->isTrigger() || !c->isActiveAndEnabled()) continue;
            // appendTriangles adds to the buffers, so without clearing them each collider would
            // hand in the earlier ones' triangles again.
            vertices.clear();
            indices.clear();
            c->appendTriangles(vertices, indices);
            addTriangles(input, vertices, indices);
        }
    } else {
        Log::warn("navigation: the engine has no physics world, so there is no ground to bake");
    }
    if (input.skippedTriangles > 0)
        Log::warn("navigation bake: skipped {} degenerate or non-finite triangles", input.skippedTriangles);
    // The bounds are finished once the last collider has added its triangles; layoutFor later lays
    // the tile grid over them.
    finishBounds(input);
    std::vector<Vector3> outline;
    for (NavAreaVolume* v : volumes) {
        if (!v->isActiveAndEnabled()) continue;
        const int area = areaForVolume(v->area());
        if (area < 0) {
            Log::error("navigation: object '{}': area '{}' does not fit, all {} areas are taken; volume ignored",
                       v->gameObject().name(), v->area(), Navigation::kMaxAreas);
            continue;
        }
        NavVolumeInput in;
        // Volumes carry Recast's area id, not our index, because buildTile passes this value
        // straight to rcMarkConvexPolyArea.
        in.recastArea = recastAreaOf(area);
        v->footprint(outline, in.minY, in.maxY);
        for (const Vector3& p : outline) in.outline.insert(in.outline.end(), {p.x, p.y, p.z});
        input.volumes.push_back(std::move(in));
    }
}

bool NavigationImpl::bake(Engine& engine) {
    const auto started = std::chrono::steady_clock::now();
    // Recorded before anything can fail, so a scene without ground is not baked again at the end
    // of every frame.
    bakedSceneId = engine.activeSceneId();
    lastSource = Navigation::BakeSource::None;
    runtime.clear();
    // The agents' polygon references belong to the mesh just cleared. Marked as off the mesh, they
    // must attach again before updateAgent moves them.
    for (NavAgent* a : agents) a->state_->onMesh = false;

    NavInput input;
    collect(engine, input);
    // The returns below go through here, so the recorded source, the time and the result agree.
    // The time includes collecting the input.
    auto finish = [&](Navigation::BakeSource source) {
        lastSource = source;
        const auto took = std::chrono::steady_clock::now() - started;
        lastMilliseconds = std::chrono::duration<double, std::milli>(took).count();
        return source != Navigation::BakeSource::None;
    };
    if (input.empty()) {
        Log::info("navigation: scene '{}' has no navigation ground; no mesh", engine.activeSceneName());
        return finish(Navigation::BakeSource::None);
    }
    const std::string& scene = engine.activeSceneName();
    const std::uint64_t key = input.key(settings.bake);
    const NavTileLayout layout = layoutFor(input, settings.bake);

    // Entries are stored by scene name but used only when the key matches as well. Changed
    // geometry, or a failed load, falls through to the disk cache or a rebuild.
    auto cached = memoryCache.find(scene);
    if (cached != memoryCache.end() && cached->second.key == key && runtime.load(layout, cached->second.tiles))
        return finish(Navigation::BakeSource::MemoryCache);

    CachedBake bakeResult;
    bakeResult.key = key;
    bakeResult.layout = layout;
    std::filesystem::path file;
    if (!settings.cacheDirectory.empty()) {
        file = settings.cacheDirectory / cacheFileName(scene);
        std::string why;
        if (readNavCache(file, key, layout, bakeResult.tiles, why) && runtime.load(layout, bakeResult.tiles)) {
            memoryCache[scene] = std::move(bakeResult);
            return finish(Navigation::BakeSource::DiskCache);
        }
        if (std::filesystem::exists(file))
            Log::warn("navigation: cached mesh '{}' is not used: {}; baking it again", file.string(), why);
    }
    // buildTiles empties the list first, so tiles left by a rejected cache file cannot mix with
    // the new ones.
    if (!buildTiles(input, settings.bake, layout, bakeResult.tiles) || !runtime.load(layout, bakeResult.tiles)) {
        Log::warn("navigation: scene '{}' gave no walkable mesh", scene);
        return finish(Navigation::BakeSource::None);
    }
    // The write has to come before the move below, which takes the tiles out of bakeResult. If it
    // fails the bake still succeeds, since the mesh is already loaded.
    if (!file.empty() && !writeNavCache(file, key, bakeResult.tiles))
        Log::warn("navigation: could not write the mesh cache '{}'", file.string());
    memoryCache[scene] = std::move(bakeResult);
    return finish(Navigation::BakeSource::Built);
}

}  // namespace detail

Navigation::Navigation(NavigationSettings settings)
    : impl_(std::make_unique<detail::NavigationImpl>(std::move(settings))) {}

Navigation::~Navigation() {
    // Agents and volumes still registered would otherwise keep a pointer to a destroyed system.
    for (NavAgent* a : impl_->agents) a->navigation_ = nullptr;
    for (NavAreaVolume* v : impl_->volumes) v->navigation_ = nullptr;
}

// Defining a known name again keeps its index but sets its cost anew, so leaving the cost out puts
// it back to 1. A non-finite cost is refused by setAreaCost, yet the index is still returned.
int Navigation::defineArea(std::string_view name, float cost) {
    const int index = impl_->areaForVolume(std::string(name));
    if (index < 0) {
        Log::error("navigation: area '{}' does not fit, all {} areas are taken", name, kMaxAreas);
        return -1;
    }
    setAreaCost(index, cost);
    return index;
}

int Navigation::areaIndex(std::string_view name) const {
    for (std::size_t i = 0; i < impl_->areaNames.size(); ++i)
        if (impl_->areaNames[i] == name) return static_cast<int>(i);
    return -1;
}

void Navigation::setAreaCost(int index, float cost) {
    if (index < 0 || index >= kMaxAreas || !std::isfinite(cost)) {
        Log::error("navigation: area {} cost {} refused", index, cost);
        return;
    }
    // Costs below 0.01, zero and negative ones included, are raised to 0.01, so crossing an area
    // adds to a path's total.
    impl_->areaCosts[static_cast<std::size_t>(index)] = std::fmax(cost, 0.01f);
}

bool Navigation::bake(Engine& engine) { return impl_->bake(engine); }
bool Navigation::hasMesh() const { return impl_->runtime.ready(); }
Navigation::BakeSource Navigation::lastBakeSource() const { return impl_->lastSource; }
double Navigation::lastBakeMilliseconds() const { return impl_->lastMilliseconds; }
int Navigation::polygonCount() const { return impl_->runtime.polygonCount(); }
void Navigation::clearMemoryCache() { impl_->memoryCache.clear(); }

bool Navigation::nearestPosition(const Vector3& source, float maxDistance, AreaMask areas, NavPosition& hit) const {
    // Resetting the result first means a failed query leaves no values from an earlier one.
    hit = {};
    if (!source.isFinite() || !std::isfinite(maxDistance)) {
        Log::error("navigation: position query at ({}, {}, {}) within {} is not finite; nothing found", source.x,
                   source.y, source.z, maxDistance);
        return false;
    }
    if (!impl_->runtime.ready() || maxDistance < 0) return false;
    const dtQueryFilter filter = impl_->filterFor(areas);
    const float centre[3] = {source.x, source.y, source.z};
    // The search box is a cube, so its corners lie beyond maxDistance. With 1, a point offset by
    // (0.9, 0.9, 0) is inside the box but about 1.27 away, and the distance test below turns it
    // down.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(impl_->runtime.query().findNearestPoly(centre, extents, &filter, &ref, nearest)) || !ref)
        return false;
    const Vector3 p{nearest[0], nearest[1], nearest[2]};
    const float distance = Vector3::distance(p, source);
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    // Tiles hold our area index, since buildTile converts Recast's id, so the value can be
    // reported as it is.
    impl_->runtime.mesh().getPolyArea(ref, &area);
    hit = {p, distance, area, true};
    return true;
}

// Returns true for a partial path too; path.complete tells the two apart. Detour first finds a
// corridor of polygons, then pulls the corners tight through it. Both steps write to buffers in
// impl_ that planPath also uses, so the corners are copied out before returning.
bool Navigation::findPath(const Vector3& from, const Vector3& to, AreaMask areas, NavPath& path) const {
    path.corners.clear();
    path.complete = false;
    if (!from.isFinite() || !to.isFinite()) {
        Log::error("navigation: path from ({}, {}, {}) to ({}, {}, {}) is not finite; no path", from.x, from.y,
                   from.z, to.x, to.y, to.z);
        return false;
    }
    if (!impl_->runtime.ready()) return false;
    dtNavMeshQuery& q = impl_->runtime.query();
    const dtQueryFilter filter = impl_->filterFor(areas);
    // Gives both ends the same reach as agents have in kAttachExtents: 2 sideways, 4 up or down.
    const float extents[3] = {2, 4, 2};
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    q.findNearestPoly(a, extents, &filter, &startRef, start);
    q.findNearestPoly(b, extents, &filter, &endRef, end);
    if (!startRef || !endRef) return false;
    auto& polys = impl_->pathPolys;
    int count = 0;
    if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &filter, polys.data(), &count,
                                  static_cast<int>(polys.size()))) ||
        count == 0)
        return false;
    float last[3] = {end[0], end[1], end[2]};
    if (polys[static_cast<std::size_t>(count - 1)] != endRef)  // partial: stop at the nearest reachable point
        q.closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], end, last, nullptr);
    auto& straight = impl_->straight;
    int corners = 0;
    q.findStraightPath(start, last, polys.data(), count, straight.data(), nullptr, impl_->straightRefs.data(),
                       &corners, detail::AgentState::kMaxCorners);
    for (int i = 0; i < corners; ++i) {
        const float* c = &straight[static_cast<std::size_t>(i) * 3];
        path.corners.push_back({c[0], c[1], c[2]});
    }
    path.complete = polys[static_cast<std::size_t>(count - 1)] == endRef;
    return corners > 0;
}

void Navigation::onAnimate(Engine&, float dt) { impl_->updateAgents(dt); }

// bake() stores the scene id even when it finds no ground, so this runs once per scene, and an
// explicit bake earlier in the frame counts as well.
void Navigation::onEndOfFrame(Engine& engine) {
    if (impl_->settings.bakeOnSceneLoad && engine.activeSceneId() != impl_->bakedSceneId) impl_->bake(engine);
}

void Navigation::onSceneUnloaded(Engine&) {
    impl_->runtime.clear();
    for (NavAgent* a : impl_->agents) a->state_->onMesh = false;
    // Forgetting the id lets the same scene be baked again when it is reopened. The memory cache
    // is kept, so unchanged ground can come back from there.
    impl_->bakedSceneId = -1;
}

}  // namespace sl
