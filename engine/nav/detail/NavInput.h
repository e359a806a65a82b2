#pragma once
// What a bake reads from the scene: the world-space triangles of the navigation-source colliders and
// the area volumes, and a key over all of it (with the bake settings) that tells whether a cached
// mesh still fits.
#include "engine/nav/NavTypes.h"

#include <cstdint>
#include <vector>

namespace sl {
class Engine;
}

namespace sl::detail {

struct NavVolumeInput {
    int recastArea = 0;          // the area id the volume writes into the mesh (see NavBuilder.h)
    std::vector<float> outline;  // convex footprint, x y z per corner (y unused)
    float minY = 0, maxY = 0;
};

struct NavInput {
    std::vector<float> vertices;  // x y z per vertex
    std::vector<int> triangles;   // three vertex indices each
    std::vector<NavVolumeInput> volumes;
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    int skippedTriangles = 0;     // degenerate or not finite

    bool empty() const { return triangles.empty(); }
    std::uint64_t key(const NavBakeSettings& settings) const;
};

// 64-bit FNV-1a, the hash of bake keys and cache checksums.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t seed = 14695981039346656037ull);

// Adds a triangle soup, skipping triangles that are degenerate or not finite.
void addTriangles(NavInput& input, const std::vector<Vector3>& vertices, const std::vector<int>& indices);
void finishBounds(NavInput& input);

}  // namespace sl::detail
