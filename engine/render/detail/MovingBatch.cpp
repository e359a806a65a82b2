/*
 * Turns the frame's untextured instances into world-space triangles in one shared vertex and index
 * list. The copies in view are written first, with full shading attributes, and the shadow casters
 * follow with positions only, so a copy that is both appears twice. A hash of the casters and the
 * light's matrix is taken along the way, letting a reader of the batch tell whether the shadow
 * part changed since the last build.
 */
#include "engine/render/detail/MovingBatch.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstring>

namespace sl::detail {

namespace {

// FNV-1a over raw bytes: enough to tell one frame's casters from the last.
std::uint64_t mix(std::uint64_t h, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

void MovingBatch::append(const Mesh& mesh, const InstanceData& copy, bool withNormals) {
    const float* m = copy.placement.m;
    // Mesh indices start at 0, so they are shifted by the vertices already present; this must be
    // read before any are added.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // As the lit shader does for instances: placements are rotation times scale, so the normal
    // matrix is the placement with each axis divided by its squared length.
    const float s0 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    const float s1 = m[4] * m[4] + m[5] * m[5] + m[6] * m[6];
    const float s2 = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
    // With a scale of 2 along x, s0 is 4 and i0 is 0.25, so a normal's x of 1 becomes 2 * 0.25 =
    // 0.5, the inverse scale. An axis scaled to zero gives 0 instead of a division by zero.
    const float i0 = s0 > 0 ? 1.0f / s0 : 0, i1 = s1 > 0 ? 1.0f / s1 : 0, i2 = s2 > 0 ? 1.0f / s2 : 0;
    for (const MeshVertex& v : mesh.vertices) {
        StaticVertex out;
        const Vector3& p = v.position;
        out.position = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                        m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
        if (withNormals) {
            const float nx = v.normal.x * i0, ny = v.normal.y * i1, nz = v.normal.z * i2;
            Vector3 n{m[0] * nx + m[4] * ny + m[8] * nz, m[1] * nx + m[5] * ny + m[9] * nz, m[2] * nx + m[6] * ny + m[10] * nz};
            const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            out.normal = len > 0 ? n * (1.0f / len) : Vector3{0, 1, 0};
            out.uv = v.uv;
            out.color = copy.color;
            out.emissive = copy.emissive;
        }
        vertices_.push_back(out);
    }
    for (std::uint32_t i : mesh.indices) indices_.push_back(base + i);
}

bool MovingBatch::usable(const Mesh& mesh) {
    std::string why;
    if (mesh.valid(&why)) return true;
    // The insert succeeds only the first time for a given mesh address, so a broken mesh is logged
    // once rather than every frame.
    if (reported_.insert(&mesh).second) Log::error("mesh '{}': {}; it is not drawn", mesh.name, why);
    return false;
}

void MovingBatch::build(const FramePlan& plan) {
    vertices_.clear();
    indices_.clear();
    viewLights_ = 0;
    const auto& groups = *plan.groups;
    for (const OpaqueDraw& d : plan.opaque) {
        if (d.isChunk) continue;
        const InstanceGroup& g = groups[static_cast<std::size_t>(d.index)];
        if (!merges(g) || !usable(*g.mesh)) continue;
        viewLights_ |= d.lights;
        for (const InstanceData& copy : g.inView) append(*g.mesh, copy, true);
    }
    // Marks where the view part ends, so it must be taken before any caster is appended: after 300
    // view indices and 120 caster indices, the shadow range starts at 300 and holds 120.
    viewIndexCount_ = indices_.size();
    std::uint64_t hash = 1469598103934665603ull;
    for (const InstanceGroup& g : groups) {
        if (!merges(g) || g.castShadow.empty() || !usable(*g.mesh)) continue;
        const Mesh* key = g.mesh.get();
        hash = mix(hash, &key, sizeof key);
        for (const InstanceData& copy : g.castShadow) {
            hash = mix(hash, copy.placement.m, sizeof copy.placement.m);
            append(*g.mesh, copy, false);
        }
    }
    // Including the light's matrix changes the hash when the light's view moves, even if no caster
    // did.
    shadowHash_ = mix(hash, &plan.shadow.lightViewProjection.m, sizeof plan.shadow.lightViewProjection.m);
}

}  // namespace sl::detail
