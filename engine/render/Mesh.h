#pragma once
// Meshes: triangles with one normal per face (the flat-shaded, low-poly look), kept on the CPU and
// uploaded by the renderer the first time they are drawn. A mesh is shared, never copied per
// object: renderers hold std::shared_ptr<const Mesh>, and renderers drawing the same mesh with the
// same material are drawn together in one instanced call.
//
// Winding: seen from the side a face's normal points to, its corners run clockwise, so that
// cross(b - a, c - a) is the outward normal. Units are world units (metres).
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Axis-aligned box; empty until a point is added.
struct Bounds {
    Vector3 min{INFINITY, INFINITY, INFINITY};
    Vector3 max{-INFINITY, -INFINITY, -INFINITY};

    bool empty() const { return min.x > max.x; }
    void add(const Vector3& p);
    void add(const Bounds& b);
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }  // half sizes
    float radius() const { return extents().magnitude(); }   // of the enclosing sphere
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    // Adds one flat triangle; the normal is cross(b - a, c - a) normalised (see the winding above).
    void addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Vector2 ua = {}, Vector2 ub = {},
                     Vector2 uc = {});
    // Adds a flat quad a-b-c-d (clockwise seen from the front) as two triangles.
    void addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    // Appends `other` placed by the given position, rotation and scale (normals follow).
    void append(const Mesh& other, const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // True when every index names a vertex and the indices make whole triangles; otherwise `why`
    // (if given) says what is wrong. The renderer draws nothing of an invalid mesh (and logs it).
    bool valid(std::string* why = nullptr) const;
    const Bounds& bounds() const { return bounds_; }
    // Recomputes the bounds; call after editing `vertices` by hand.
    void recomputeBounds();

private:
    Bounds bounds_;
};

}  // namespace sl
