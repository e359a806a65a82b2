/*
 * Gathers bake input into flat arrays and reduces it to a key. addTriangles may be called
 * repeatedly to append geometry, and finishBounds then derives the bounds from the vertices
 * collected so far, so it belongs after the last addTriangles. The key chains fnv1a over settings,
 * geometry and volumes.
 */
#include "engine/nav/detail/NavInput.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

// Passing an earlier result as the seed continues that hash, as if the two blocks had been one.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = seed;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The order of triangles and volumes counts, so the same scene collected in another order gets
// another key. The bounds are left out because they follow from the vertices.
std::uint64_t NavInput::key(const NavBakeSettings& s) const {
    std::uint64_t h = fnv1a(&s, sizeof(s));
    h = fnv1a(vertices.data(), vertices.size() * sizeof(float), h);
    h = fnv1a(triangles.data(), triangles.size() * sizeof(int), h);
    for (const NavVolumeInput& v : volumes) {
        h = fnv1a(&v.recastArea, sizeof(v.recastArea), h);
        h = fnv1a(v.outline.data(), v.outline.size() * sizeof(float), h);
        h = fnv1a(&v.minY, sizeof(v.minY), h);
        h = fnv1a(&v.maxY, sizeof(v.maxY), h);
    }
    return h;
}

void addTriangles(NavInput& input, const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    const int n = static_cast<int>(vertices.size());
    // One or two indices left over at the end are ignored: 7 indices make two triangles.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i[3] = {indices[t], indices[t + 1], indices[t + 2]};
        bool ok = true;
        // The range tests come before the lookup, so a bad index is never used to read a vertex.
        for (int k : i) ok = ok && k >= 0 && k < n && vertices[static_cast<std::size_t>(k)].isFinite();
        if (ok) {
            const Vector3& a = vertices[static_cast<std::size_t>(i[0])];
            const Vector3& b = vertices[static_cast<std::size_t>(i[1])];
            const Vector3& c = vertices[static_cast<std::size_t>(i[2])];
            // The cross product's length is twice the area, so triangles of up to about 5e-7
            // square units are dropped. A NaN result fails the comparison and is dropped too.
            ok = Vector3::cross(b - a, c - a).sqrMagnitude() > 1e-12f;
        }
        if (!ok) {
            ++input.skippedTriangles;
            continue;
        }
        for (int k : i) {
            const Vector3& v = vertices[static_cast<std::size_t>(k)];
            // Corners are not shared: each kept triangle adds three vertices of its own, so two
            // triangles give the indices 0 to 5.
            input.triangles.push_back(static_cast<int>(input.vertices.size() / 3));
            input.vertices.insert(input.vertices.end(), {v.x, v.y, v.z});
        }
    }
}

void finishBounds(NavInput& input) {
    // Without vertices the bounds keep their old values instead of becoming infinite.
    if (input.vertices.empty()) return;
    for (int a = 0; a < 3; ++a) {
        input.bmin[a] = INFINITY;
        input.bmax[a] = -INFINITY;
    }
    for (std::size_t i = 0; i < input.vertices.size(); i += 3)
        for (int a = 0; a < 3; ++a) {
            input.bmin[a] = std::min(input.bmin[a], input.vertices[i + static_cast<std::size_t>(a)]);
            input.bmax[a] = std::max(input.bmax[a], input.vertices[i + static_cast<std::size_t>(a)]);
        }
}

}  // namespace sl::detail
