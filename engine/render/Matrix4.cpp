/*
 * Builds placement, camera and projection matrices and applies them to points and directions.
 * Placements and views are written into the array by hand, while projections, products, inverses
 * and transposes go through glm and are copied back. The copy needs no reordering because both
 * sides store one column after another.
 */
#include "engine/render/Matrix4.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

namespace sl {
namespace {

glm::mat4 toGlm(const Matrix4& m) { return glm::make_mat4(m.m); }
Matrix4 fromGlm(const glm::mat4& g) {
    Matrix4 r;
    std::memcpy(r.m, glm::value_ptr(g), sizeof(r.m));
    return r;
}

}  // namespace

Matrix4 Matrix4::trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Columns are the rotated, scaled axes: no dependence on how glm orders quaternion products.
    const Vector3 x = rotation * Vector3::right() * scale.x;
    const Vector3 y = rotation * Vector3::up() * scale.y;
    const Vector3 z = rotation * Vector3::forward() * scale.z;
    Matrix4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z, r.m[15] = 1;
    return r;
}

Matrix4 Matrix4::translation(const Vector3& t) { return trs(t, Quaternion::identity(), Vector3::one()); }

Matrix4 Matrix4::view(const Vector3& position, const Quaternion& rotation) {
    // Inverse of a rigid placement: transpose the rotation, rotate the negated position.
    const Vector3 x = rotation * Vector3::right();
    const Vector3 y = rotation * Vector3::up();
    const Vector3 z = rotation * Vector3::forward();
    Matrix4 r;
    // Each axis fills a row here, where trs gives it a column, so a point is measured along right,
    // up and forward. An unrotated camera at (0, 0, -5) gets m[14] = 5, which puts the world's
    // origin at depth 5.
    r.m[0] = x.x, r.m[4] = x.y, r.m[8] = x.z;
    r.m[1] = y.x, r.m[5] = y.y, r.m[9] = y.z;
    r.m[2] = z.x, r.m[6] = z.y, r.m[10] = z.z;
    r.m[3] = r.m[7] = r.m[11] = 0;
    r.m[12] = -Vector3::dot(x, position);
    r.m[13] = -Vector3::dot(y, position);
    r.m[14] = -Vector3::dot(z, position);
    r.m[15] = 1;
    return r;
}

Matrix4 Matrix4::perspective(float fovYDeg, float aspect, float nearClip, float farClip) {
    return fromGlm(glm::perspectiveLH_NO(fovYDeg * kDeg2Rad, aspect, nearClip, farClip));
}

Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top, float nearClip, float farClip) {
    return fromGlm(glm::orthoLH_NO(left, right, bottom, top, nearClip, farClip));
}

// The right-hand matrix acts on a point first, so a view belongs on the right of its projection.
Matrix4 Matrix4::operator*(const Matrix4& o) const { return fromGlm(toGlm(*this) * toGlm(o)); }

Vector3 Matrix4::transformPoint(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4::transformDirection(const Vector3& d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Vector3 Matrix4::projectPoint(const Vector3& p, float* wOut) const {
    Vector3 q = transformPoint(p);
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (wOut) *wOut = w;
    // Under a perspective matrix, w near zero means a point level with the camera, which has no
    // place on the screen. The undivided result is returned instead of huge or infinite numbers,
    // and the caller can tell by reading w.
    if (std::fabs(w) < 1e-12f) return q;
    return q / w;
}

Matrix4 Matrix4::inverse() const {
    glm::mat4 g = toGlm(*this);
    // The determinant shrinks with the cube of a uniform scale: 1e-7 gives about 1e-21, which
    // already counts as singular.
    if (std::fabs(glm::determinant(g)) < 1e-20f) return identity();
    return fromGlm(glm::inverse(g));
}

Matrix4 Matrix4::transposed() const { return fromGlm(glm::transpose(toGlm(*this))); }

}  // namespace sl
