/*
 * Turns the registry's lists into one plan that is reused from frame to frame. build clears the
 * last results, refreshes the merged static geometry and, given a main camera, runs the planning
 * steps in a fixed order: the view supplies the frustum and pixel size, lights and shadow come
 * before the culling that reads them, and the opaque sort needs both culled lists. The plan points
 * into the planner's own batcher and groups, so it must not outlive the planner, and the next
 * build overwrites it.
 */
#include "engine/render/detail/FramePlanner.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {
namespace {

// Bounds a sphere's growth under uneven scale: (1, -3, 2) gives 3. Absolute values keep mirrored
// objects from getting a negative radius.
float largestScale(const Vector3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

}  // namespace

void FramePlanner::reset() {
    statics_.clear();
    lastShadowKey_ = {};
    // The version moves on rather than back to its start, so a backend comparing versions sees
    // that its static shadow depth is stale.
    ++staticShadowVersion_;
    groups_.clear();
    // The index holds positions in groups_, so the two must be emptied together.
    groupIndex_.clear();
    plan_.staticInView.clear();
    plan_.staticCastShadow.clear();
}

const FramePlan& FramePlanner::build(const RenderRegistry& registry, const GraphicsSettings& graphics,
                                     const Palette& palette, int screenWidth, int screenHeight) {
    FramePlan& p = plan_;
    p.graphics = graphics.clamped();
    p.screenWidth = std::max(1, screenWidth);
    p.screenHeight = std::max(1, screenHeight);
    // Rounded, and at least one pixel: 1280 at a render scale of 0.75 becomes 960.
    p.sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(p.screenWidth) * p.graphics.renderScale)));
    p.sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(p.screenHeight) * p.graphics.renderScale)));
    p.skyZenith = palette.skyZenith;
    p.skyHorizon = palette.skyHorizon;
    p.ambientSky = palette.ambientSky;
    p.ambientGround = palette.ambientGround;
    p.fogStart = palette.fogStart;
    // Keeps the fog range above zero even when a palette puts the end at or before the start.
    p.fogEnd = std::max(palette.fogEnd, palette.fogStart + 0.01f);
    p.statics = &statics_;
    p.groups = &groups_;
    p.staticInView.clear();
    p.staticCastShadow.clear();
    p.opaque.clear();
    p.alphaParticles.clear();
    p.additiveParticles.clear();
    p.lineTriangles.clear();
    p.visibleRenderers = 0;
    p.culledRenderers = 0;
    p.pointLightCount = 0;
    p.sun = {};
    p.shadow = {};
    // Groups are emptied but not removed, so their lists keep their capacity. Infinity lets the
    // first copy placed set the nearest distance.
    for (InstanceGroup& g : groups_) {
        g.inView.clear();
        g.castShadow.clear();
        g.viewBounds = {};
        g.nearest = INFINITY;
    }

    // Screen points are full-resolution pixels for every camera, whatever the render scale.
    for (Camera* c : registry.cameras()) c->setPixelSize(p.screenWidth, p.screenHeight);
    Camera* camera = registry.mainCamera();
    p.view.valid = camera != nullptr;
    // Static geometry is merged even without a camera, so the first frame with one is not slower.
    statics_.update(registry.staticMeshes(), registry.staticVersion());
    // The lists were cleared above, so without a camera the plan carries only the settings, sky
    // and fog, with view.valid false.
    if (!camera) return p;

    planView(*camera);
    planLights(registry);
    planShadow();
    planStatics(registry);
    planMoving(registry);
    planOpaqueOrder();
    planParticles(registry);
    planLines(registry);
    return p;
}

void FramePlanner::planView(Camera& camera) {
    ViewSetup& v = plan_.view;
    const Transform& t = camera.transform();
    v.position = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.nearClip = camera.nearClip;
    v.farClip = camera.farClip;
    // Past the end of the fog everything is the horizon's colour, as the sky behind it: culled there.
    const float cullFar = std::min(camera.farClip, plan_.fogEnd);
    // Used for culling only; drawing keeps the camera's own projection. With a far clip of 400 and
    // fog ending at 220, culling stops at 220. The last maximum keeps the far plane beyond the
    // near one when fog ends very close.
    const Matrix4 cullProjection = Matrix4::perspective(std::clamp(camera.fieldOfView, 1.0f, 179.0f), camera.aspect(),
                                                        std::max(camera.nearClip, 0.001f),
                                                        std::max(cullFar, camera.nearClip * 2.0f));
    viewFrustum_ = Frustum(cullProjection * v.view);
    // The radius a thing needs per unit of distance to cover about a pixel of the scene.
    const float halfHeight = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    // At 60 degrees and 720 scene rows this is 0.75 * 0.577 / 360, about 0.0012, so something 100
    // units away needs a radius of about 0.12 to be kept.
    pixelAngle_ = kSmallestPixels * halfHeight / (0.5f * static_cast<float>(plan_.sceneHeight));
}

void FramePlanner::planStatics(const RenderRegistry& /*registry*/) {
    const auto& chunks = statics_.chunks();
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const StaticChunk& c = chunks[i];
        if (viewFrustum_.intersectsBox(c.bounds)) plan_.staticInView.push_back(static_cast<int>(i));
        // Tested apart from the camera view, since a chunk out of sight can still throw a shadow
        // into it. The casting bounds cover what goes into the shadow map.
        if (plan_.shadow.enabled && c.castingIndexCount > 0 && shadowFrustum_.intersectsBox(c.castingBounds))
            plan_.staticCastShadow.push_back(static_cast<int>(i));
    }
}

void FramePlanner::planMoving(const RenderRegistry& registry) {
    if (!fallbackMaterial_) fallbackMaterial_ = Material::make("no material", Rgba::hex(0x9A9A9A));
    for (MeshRenderer* r : registry.movingMeshes()) {
        if (!r->visible() || !r->mesh()) continue;
        const Transform& t = r->transform();
        const Vector3 scale = t.lossyScale();
        place(r->mesh(), r->material() ? r->material() : fallbackMaterial_, Matrix4::trs(t.position(), t.rotation(), scale),
              largestScale(scale), r->castShadows);
    }
    for (BodyRenderer* body : registry.bodies()) {
        if (!body->visible()) continue;
        const auto& material = body->material() ? body->material() : fallbackMaterial_;
        for (const BodyPiece& piece : body->pieces) {
            GameObject* bone = piece.bone.get();
            // A piece whose bone is gone or destroyed is skipped by itself; the rest of the body
            // is still placed.
            if (!bone || !piece.mesh || bone->isDestroyed()) continue;
            const Transform& t = bone->transform();
            const Vector3 boneScale = t.lossyScale();
            const Matrix4 placement =
                Matrix4::trs(t.position(), t.rotation(), boneScale) * Matrix4::trs(piece.offset, piece.rotation, piece.scale);
            // The product of the two largest scales is an upper bound: a bone at 2 with a piece at
            // (1, 3, 1) gives 6. The sphere may be too big, which costs a little culling, but not
            // too small.
            place(piece.mesh, material, placement, largestScale(boneScale) * largestScale(piece.scale), body->castShadows);
        }
    }
}

void FramePlanner::place(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<const Material>& material,
                         const Matrix4& placement, float scaleBound, bool castShadows) {
    const Bounds& b = mesh->bounds();
    // One sum tests all six values, as a NaN or infinity in any of them makes the total
    // non-finite. Such meshes are counted neither as visible nor as culled.
    if (b.empty() || !std::isfinite(b.min.x + b.max.x + b.min.y + b.max.y + b.min.z + b.max.z)) return;
    const Vector3 center = placement.transformPoint(b.center());
    const float radius = b.radius() * scaleBound;
    const float distance = (center - plan_.view.position).magnitude();
    // Too small to cover a pixel: left out (far hands and boots go before the bodies do).
    const bool visibleSize = radius >= distance * pixelAngle_;
    const bool inView = visibleSize && viewFrustum_.intersectsSphere(center, radius);
    // A moving caster matters only if its shadow can reach the view (the caster itself, or a point
    // down its shadow, must be in view) and is near enough for its shadow to be made out.
    const bool inShadow = plan_.shadow.enabled && castShadows && distance - radius < plan_.shadow.movingReach &&
                          shadowFrustum_.intersectsSphere(center, radius) &&
                          (inView || viewFrustum_.intersectsSphere(center + plan_.sun.direction * kShadowReach, radius) ||
                           viewFrustum_.intersectsSphere(center + plan_.sun.direction * (kShadowReach * 0.5f), radius));
    // A mesh drawn only into the shadow map counts as culled, because the counters describe the
    // camera's view.
    if (inView) ++plan_.visibleRenderers;
    else ++plan_.culledRenderers;
    if (!inView && !inShadow) return;
    InstanceGroup& g = groupFor(mesh, material->texture);
    // Alpha is forced to 1 because these copies go into the opaque list.
    const InstanceData copy{placement, Rgba8::from(material->color.withAlpha(1)), Rgba8::from(material->emissive.withAlpha(1))};
    if (inShadow) g.castShadow.push_back(copy);
    if (!inView) return;
    g.inView.push_back(copy);
    // Adds the cube round the copy's sphere, so the group's box covers every copy in view when
    // lights are matched to it.
    g.viewBounds.add(center - Vector3::one() * radius);
    g.viewBounds.add(center + Vector3::one() * radius);
    // Distance to the sphere's near side, clamped to zero when the camera is inside it.
    g.nearest = std::min(g.nearest, std::max(0.0f, distance - radius));
}

namespace {

// Each axis contributes only the gap outside the box: for a box from 2 to 5, a point at 0 gives 2,
// at 3 gives 0 and at 9 gives 4. A point inside gives zero.
float sqrDistanceToBox(const Vector3& p, const Bounds& b) {
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// Bit i stands for pointLights[i], so lights 0 and 2 give 5. Eight bits match the array's eight
// slots; a larger array would need a wider mask.
std::uint8_t FramePlanner::lightsReaching(const Bounds& box) const {
    std::uint8_t mask = 0;
    for (int i = 0; i < plan_.pointLightCount; ++i) {
        const PointLightSetup& l = plan_.pointLights[static_cast<std::size_t>(i)];
        if (sqrDistanceToBox(l.position, box) < l.range * l.range) mask |= static_cast<std::uint8_t>(1u << i);
    }
    return mask;
}

void FramePlanner::planOpaqueOrder() {
    const Vector3 eye = plan_.view.position;
    const auto& chunks = statics_.chunks();
    for (int index : plan_.staticInView) {
        const Bounds& b = chunks[static_cast<std::size_t>(index)].bounds;
        plan_.opaque.push_back({true, index, lightsReaching(b), std::sqrt(sqrDistanceToBox(eye, b))});
    }
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        InstanceGroup& group = groups_[g];
        if (group.inView.empty()) continue;
        // Nearest copies first within the group too.
        std::sort(group.inView.begin(), group.inView.end(), [&](const InstanceData& a, const InstanceData& b) {
            // Elements 12 to 14 hold the translation, so copies are ordered by their origins, not
            // by the centres of their bounds. Squared distances give the same order without square
            // roots.
            const Vector3 pa{a.placement.m[12], a.placement.m[13], a.placement.m[14]};
            const Vector3 pb{b.placement.m[12], b.placement.m[13], b.placement.m[14]};
            return (pa - eye).sqrMagnitude() < (pb - eye).sqrMagnitude();
        });
        plan_.opaque.push_back({false, static_cast<int>(g), lightsReaching(group.viewBounds), group.nearest});
    }
    // Chunks and groups are sorted together by distance to their nearest edge, so isChunk must
    // travel with index to say which list it refers to.
    std::sort(plan_.opaque.begin(), plan_.opaque.end(),
              [](const OpaqueDraw& a, const OpaqueDraw& b) { return a.distance < b.distance; });
}

// Finds or creates the group for a mesh and texture pair, compared by address. The group's shared
// pointers keep both alive, so an address cannot be reused while its key exists. Use the returned
// reference before the next call, which may grow groups_ and move its elements.
InstanceGroup& FramePlanner::groupFor(const std::shared_ptr<const Mesh>& mesh,
                                      const std::shared_ptr<const Texture>& texture) {
    const std::pair<const void*, const void*> key{mesh.get(), texture.get()};
    auto it = groupIndex_.find(key);
    if (it != groupIndex_.end()) return groups_[it->second];
    // The size before push_back is the position the new group will take.
    groupIndex_.emplace(key, groups_.size());
    InstanceGroup g;
    g.mesh = mesh;
    g.texture = texture;
    g.nearest = INFINITY;
    groups_.push_back(std::move(g));
    return groups_.back();
}

}  // namespace sl::detail
