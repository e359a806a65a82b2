// The frame plan's effects: particles as camera-facing instances, lines as ribbons.
#include "engine/render/detail/FramePlanner.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

// The budget of kMaxParticles is shared by every system, in registry order, so a large early
// system can leave nothing for later ones. Blend mode picks the list once per system, and
// particles keep the order their system holds them in.
void FramePlanner::planParticles(const RenderRegistry& registry) {
    int budget = kMaxParticles;
    for (ParticleSystem* system : registry.particleSystems()) {
        auto& out = system->settings.blend == ParticleBlend::Additive ? plan_.additiveParticles : plan_.alphaParticles;
        for (const Particle& particle : system->particles()) {
            // The return ends the whole plan, not just this system. With one left, budget reads 1
            // and the particle is added; the next one reads 0 and stops.
            if (budget-- <= 0) return;
            out.push_back({particle.position, system->sizeOf(particle), Rgba8::from(system->colorOf(particle))});
        }
    }
}

void FramePlanner::planLines(const RenderRegistry& registry) {
    // Two positions are the least that make a segment, and addLine divides by n - 1, which would
    // be zero for a single point.
    for (LineRenderer* line : registry.lines())
        if (line->visible() && line->positionCount() >= 2) addLine(*line);
}

void FramePlanner::addLine(const LineRenderer& line) {
    // A ribbon turned towards the camera at every point: two triangles per segment.
    const auto& pts = line.positions();
    const int n = static_cast<int>(pts.size());
    auto sideAt = [&](int i) {
        // The direction at a point runs from its previous to its next neighbour, clamped at the
        // ends: with n = 4, point 1 uses pts[2] - pts[0] and point 0 uses pts[1] - pts[0].
        const Vector3 along = pts[static_cast<std::size_t>(std::min(i + 1, n - 1))] - pts[static_cast<std::size_t>(std::max(i - 1, 0))];
        const Vector3 toCamera = plan_.view.position - pts[static_cast<std::size_t>(i)];
        Vector3 side = Vector3::cross(along, toCamera).normalized();
        // A unit vector has a squared length of 1, so less than 0.5 means there was no usable
        // direction, as when the line points straight at the camera.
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
        // The next segment starts from this same edge, so neighbouring quads meet without a gap.
        sidePrev = side;
        colPrev = col;
    }
}

}  // namespace sl::detail
