#include "engine/render/detail/FramePlanner.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {
namespace {

float largestScale(const Vector3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

}  // namespace

void FramePlanner::reset() {
    statics_.clear();
    lastShadowKey_ = {};
    ++staticShadowVersion_;
    groups_.clear();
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
    p.sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(p.screenWidth) * p.graphics.renderScale)));
    p.sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(p.screenHeight) * p.graphics.renderScale)));
    p.skyZenith = palette.skyZenith;
    p.skyHorizon = palette.skyHorizon;
    p.ambientSky = palette.ambientSky;
    p.ambientGround = palette.ambientGround;
    p.fogStart = palette.fogStart;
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
    viewFrustum_ = Frustum(v.viewProjection);
}

void FramePlanner::planLights(const RenderRegistry& registry) {
    lightScratch_.clear();
    for (Light* light : registry.lights()) {
        if (!light->isActiveAndEnabled()) continue;
        if (light->kind == Light::Kind::Directional) {
            if (!plan_.sun.present) {
                plan_.sun.present = true;
                plan_.sun.direction = light->transform().forward().normalized();
                plan_.sun.color = light->color.scaled(std::max(0.0f, light->intensity));
            }
            continue;
        }
        if (light->intensity <= 0 || light->range <= 0) continue;
        const float d2 = (light->transform().position() - plan_.view.position).sqrMagnitude();
        lightScratch_.emplace_back(d2, light);
    }
    const int count = std::min<int>(plan_.graphics.maxPointLights, static_cast<int>(lightScratch_.size()));
    std::partial_sort(lightScratch_.begin(), lightScratch_.begin() + count, lightScratch_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < count; ++i) {
        const Light& light = *lightScratch_[static_cast<std::size_t>(i)].second;
        PointLightSetup& s = plan_.pointLights[static_cast<std::size_t>(i)];
        s.position = light.transform().position();
        s.range = light.range;
        s.color = light.color.scaled(light.intensity);
    }
    plan_.pointLightCount = count;
}

void FramePlanner::planShadow() {
    ShadowSetup& s = plan_.shadow;
    const ShadowQuality q = plan_.graphics.shadows;
    if (q == ShadowQuality::Off || !plan_.sun.present) return;
    s.enabled = true;
    s.mapSize = q == ShadowQuality::High ? 2048 : 1024;
    s.soft = q == ShadowQuality::High || plan_.graphics.richEffects;
    const float radius = q == ShadowQuality::High ? 50.0f : 40.0f;
    const Vector3 center = plan_.view.position + plan_.view.forward * (radius * 0.4f);
    const Vector3 dir = plan_.sun.direction;
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Matrix4 lightView = Matrix4::view(Vector3::zero(), Quaternion::lookRotation(dir, up));
    // The covered square moves in steps of a quarter of its size, not with every step of the
    // camera: the static casters' depth is drawn again only when it moves (and shadow edges never
    // crawl in between).
    const float step = radius * 0.25f;
    Vector3 c = lightView.transformPoint(center);
    c.x = std::floor(c.x / step) * step;
    c.y = std::floor(c.y / step) * step;
    c.z = std::floor(c.z / step) * step;
    const Matrix4 ortho = Matrix4::orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - 200.0f,
                                                c.z + 200.0f);
    s.lightViewProjection = ortho * lightView;
    s.worldTexel = 2.0f * radius / static_cast<float>(s.mapSize);
    shadowFrustum_ = Frustum(s.lightViewProjection);
    const StaticShadowKey key{c, dir, s.mapSize, statics_.builtVersion()};
    if (!(key == lastShadowKey_)) {
        lastShadowKey_ = key;
        ++staticShadowVersion_;
    }
    s.staticVersion = staticShadowVersion_;
}

void FramePlanner::planStatics(const RenderRegistry& /*registry*/) {
    const auto& chunks = statics_.chunks();
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const StaticChunk& c = chunks[i];
        if (viewFrustum_.intersectsBox(c.bounds)) plan_.staticInView.push_back(static_cast<int>(i));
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
            if (!bone || !piece.mesh || bone->isDestroyed()) continue;
            const Transform& t = bone->transform();
            const Vector3 boneScale = t.lossyScale();
            const Matrix4 placement =
                Matrix4::trs(t.position(), t.rotation(), boneScale) * Matrix4::trs(piece.offset, piece.rotation, piece.scale);
            place(piece.mesh, material, placement, largestScale(boneScale) * largestScale(piece.scale), body->castShadows);
        }
    }
}

void FramePlanner::place(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<const Material>& material,
                         const Matrix4& placement, float scaleBound, bool castShadows) {
    const Bounds& b = mesh->bounds();
    if (b.empty()) return;
    const Vector3 center = placement.transformPoint(b.center());
    const float radius = b.radius() * scaleBound;
    const bool inView = viewFrustum_.intersectsSphere(center, radius);
    const bool inShadow = plan_.shadow.enabled && castShadows && shadowFrustum_.intersectsSphere(center, radius);
    if (inView) ++plan_.visibleRenderers;
    else ++plan_.culledRenderers;
    if (!inView && !inShadow) return;
    InstanceGroup& g = groupFor(mesh, material->texture);
    const InstanceData copy{placement, Rgba8::from(material->color.withAlpha(1)), Rgba8::from(material->emissive.withAlpha(1))};
    if (inShadow) g.castShadow.push_back(copy);
    if (!inView) return;
    g.inView.push_back(copy);
    g.viewBounds.add(center - Vector3::one() * radius);
    g.viewBounds.add(center + Vector3::one() * radius);
    g.nearest = std::min(g.nearest, std::max(0.0f, (center - plan_.view.position).magnitude() - radius));
}

namespace {

float sqrDistanceToBox(const Vector3& p, const Bounds& b) {
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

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
            const Vector3 pa{a.placement.m[12], a.placement.m[13], a.placement.m[14]};
            const Vector3 pb{b.placement.m[12], b.placement.m[13], b.placement.m[14]};
            return (pa - eye).sqrMagnitude() < (pb - eye).sqrMagnitude();
        });
        plan_.opaque.push_back({false, static_cast<int>(g), lightsReaching(group.viewBounds), group.nearest});
    }
    std::sort(plan_.opaque.begin(), plan_.opaque.end(),
              [](const OpaqueDraw& a, const OpaqueDraw& b) { return a.distance < b.distance; });
}

InstanceGroup& FramePlanner::groupFor(const std::shared_ptr<const Mesh>& mesh,
                                      const std::shared_ptr<const Texture>& texture) {
    const std::pair<const void*, const void*> key{mesh.get(), texture.get()};
    auto it = groupIndex_.find(key);
    if (it != groupIndex_.end()) return groups_[it->second];
    groupIndex_.emplace(key, groups_.size());
    InstanceGroup g;
    g.mesh = mesh;
    g.texture = texture;
    g.nearest = INFINITY;
    groups_.push_back(std::move(g));
    return groups_.back();
}

void FramePlanner::planParticles(const RenderRegistry& registry) {
    int budget = kMaxParticles;
    for (ParticleSystem* system : registry.particleSystems()) {
        auto& out = system->settings.blend == ParticleBlend::Additive ? plan_.additiveParticles : plan_.alphaParticles;
        for (const Particle& particle : system->particles()) {
            if (budget-- <= 0) return;
            out.push_back({particle.position, system->sizeOf(particle), Rgba8::from(system->colorOf(particle))});
        }
    }
}

void FramePlanner::planLines(const RenderRegistry& registry) {
    for (LineRenderer* line : registry.lines())
        if (line->visible() && line->positionCount() >= 2) addLine(*line);
}

void FramePlanner::addLine(const LineRenderer& line) {
    // A ribbon turned towards the camera at every point: two triangles per segment.
    const auto& pts = line.positions();
    const int n = static_cast<int>(pts.size());
    auto sideAt = [&](int i) {
        const Vector3 along = pts[static_cast<std::size_t>(std::min(i + 1, n - 1))] - pts[static_cast<std::size_t>(std::max(i - 1, 0))];
        const Vector3 toCamera = plan_.view.position - pts[static_cast<std::size_t>(i)];
        Vector3 side = Vector3::cross(along, toCamera).normalized();
        if (side.sqrMagnitude() < 0.5f) side = plan_.view.right;
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        return side * (0.5f * mathf::lerp(line.startWidth, line.endWidth, t));
    };
    auto colorAt = [&](int i) {
        return Rgba8::from(Rgba::lerp(line.startColor, line.endColor, static_cast<float>(i) / static_cast<float>(n - 1)));
    };
    Vector3 sidePrev = sideAt(0);
    Rgba8 colPrev = colorAt(0);
    for (int i = 1; i < n; ++i) {
        const Vector3 side = sideAt(i);
        const Rgba8 col = colorAt(i);
        const Vector3& a = pts[static_cast<std::size_t>(i - 1)];
        const Vector3& b = pts[static_cast<std::size_t>(i)];
        plan_.lineTriangles.push_back({a - sidePrev, colPrev});
        plan_.lineTriangles.push_back({a + sidePrev, colPrev});
        plan_.lineTriangles.push_back({b + side, col});
        plan_.lineTriangles.push_back({a - sidePrev, colPrev});
        plan_.lineTriangles.push_back({b + side, col});
        plan_.lineTriangles.push_back({b - side, col});
        sidePrev = side;
        colPrev = col;
    }
}

}  // namespace sl::detail
