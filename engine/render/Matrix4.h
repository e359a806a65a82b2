#pragma once
// 4x4 matrices for placing meshes and cameras, in the world's axes (Y up, Z forward, X right;
// see engine/math/Math.h). Column-major: m[col * 4 + row], points are column vectors (M * p).
// Projections map the camera's forward (+Z) into the screen and produce clip space with depth
// in -1..1, as the graphics driver expects.
#include "engine/math/Math.h"

namespace sl {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    // Translation * rotation * scale: the placement of an object with that world position,
    // rotation and scale.
    static Matrix4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4 translation(const Vector3& t);
    // A camera at `position` looking along rotation * forward: the inverse of its placement.
    static Matrix4 view(const Vector3& position, const Quaternion& rotation);
    // Vertical field of view in degrees; aspect = width / height; distances in world units (> 0).
    static Matrix4 perspective(float fovYDeg, float aspect, float nearClip, float farClip);
    // Box seen along +Z: x in [left, right], y in [bottom, top], z in [nearClip, farClip].
    static Matrix4 orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 transformPoint(const Vector3& p) const;       // includes translation, no perspective divide
    Vector3 transformDirection(const Vector3& d) const;   // ignores translation
    // Full transform with the perspective divide (clip space to normalised device coordinates).
    Vector3 projectPoint(const Vector3& p, float* w = nullptr) const;
    Matrix4 inverse() const;  // identity for a singular matrix
    Matrix4 transposed() const;

    float at(int row, int col) const { return m[col * 4 + row]; }
    Vector3 column3(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2]}; }
};

}  // namespace sl
