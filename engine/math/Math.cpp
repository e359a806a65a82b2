/*
 * Implements the vector, quaternion and scalar math behind the engine's types. Quaternion
 * products, matrix conversion and slerp go through glm by way of small converters, while the rest
 * is computed directly. Degenerate input such as a zero vector mostly gets a fixed answer, zero or
 * identity, instead of a division by almost nothing. Angles are in degrees at the interface and
 * radians inside.
 */
#include "engine/math/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/glm.hpp>

#include <algorithm>

namespace sl {
namespace {

// glm's constructor takes w first, while Quaternion lists it last.
glm::quat toGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion fromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 toGlm(const Vector3& v) { return {v.x, v.y, v.z}; }

float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which this brings back to
    // 0. An ordinary case is -90, which becomes 270.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // A vector too short to have a usable direction becomes zero, so callers can test the result's
    // length.
    return m > 1e-5f ? *this / m : Vector2{};
}
Vector2 Vector2::lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * mathf::clamp01(t); }
Vector2 Vector2::clampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares avoids a square root when the vector is already short enough.
    return sq > maxLength * maxLength ? v.normalized() * maxLength : v;
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}
Vector3 Vector3::lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * mathf::clamp01(t); }
Vector3 Vector3::lerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 Vector3::moveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    // Landing on the target exactly stops the value from stepping past it, and the second test
    // keeps d / dist from dividing by nearly zero.
    if (dist <= maxDistanceDelta || dist < kEpsilon) return target;
    return current + d / dist * maxDistanceDelta;
}
float Vector3::angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    float c = mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}
// The axis picks the sign: from +X to +Y is 90 about +Z and -90 about -Z.
float Vector3::signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = angle(from, to);
    float s = dot(axis, cross(from, to));
    return s < 0 ? -a : a;
}
Vector3 Vector3::project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    // The normal may have any length, since the result is divided by its square. A zero normal
    // projects to zero, so projectOnPlane() then returns v unchanged.
    if (sq < kEpsilon * kEpsilon) return {};
    return onNormal * (dot(v, onNormal) / sq);
}
Vector3 Vector3::projectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - project(v, planeNormal); }
Vector3 Vector3::reflect(const Vector3& direction, const Vector3& normal) {
    // Needs a unit normal. Direction (1, -1, 0) on normal (0, 1, 0) has dot -1 and comes out as
    // (1, 1, 0).
    return direction - normal * (2.0f * dot(direction, normal));
}
Vector3 Vector3::clampMagnitude(const Vector3& v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}
Vector3 Vector3::smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    // Each component is damped on its own, so maxSpeed limits each axis separately and not the
    // length of the movement.
    return {mathf::smoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            mathf::smoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            mathf::smoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const { return fromGlm(toGlm(*this) * toGlm(o)); }
Vector3 Quaternion::operator*(const Vector3& v) const {
    glm::vec3 r = toGlm(*this) * toGlm(v);
    return {r.x, r.y, r.z};
}
Quaternion Quaternion::inverse() const { return fromGlm(glm::inverse(toGlm(*this))); }
Quaternion Quaternion::normalized() const {
    float len = std::sqrt(dot(*this, *this));
    if (len < kEpsilon) return identity();
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    glm::quat qx = glm::angleAxis(xDeg * kDeg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(yDeg * kDeg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(zDeg * kDeg2Rad, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
    // eulerAngles() relies on this same order.
    return fromGlm(qy * qx * qz);
}

Vector3 Quaternion::eulerAngles() const {
    // With R = Ry * Rx * Rz: m12 = -sin(pitch), m02/m22 give yaw, m10/m11 give roll (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(toGlm(*this)));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sp = mathf::clamp(-at(1, 2), -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same line and
    // cannot be told apart. Roll is set to 0 and yaw carries the whole turn.
    if (std::fabs(sp) > 0.99999f) {
        pitch = std::asin(sp);
        yaw = std::atan2(-at(2, 0), at(0, 0));
        roll = 0;
    } else {
        pitch = std::asin(sp);
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    }
    return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

Quaternion Quaternion::angleAxis(float deg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // normalized() gives length 1 or 0, so 0.5 separates the two cleanly; the same test is used
    // below.
    if (n.sqrMagnitude() < 0.5f) return identity();
    return fromGlm(glm::angleAxis(deg * kDeg2Rad, toGlm(n)));
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 0.5f) return identity();
    Vector3 r = Vector3::cross(up, f).normalized();
    if (r.sqrMagnitude() < 0.5f) {
        // Forward parallel to up: turn from +Z straight onto forward instead.
        return fromToRotation(Vector3::forward(), f);
    }
    // f and r are perpendicular unit vectors, so u is one as well. The given up is only a hint and
    // need not be perpendicular to forward.
    Vector3 u = Vector3::cross(f, r);
    glm::mat3 m(toGlm(r), toGlm(u), toGlm(f));  // columns: right, up, forward
    return fromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() < 0.5f || b.sqrMagnitude() < 0.5f) return identity();
    float d = Vector3::dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite vectors the cross product vanishes and gives no axis, so any perpendicular one
    // serves. The first try fails when a lies along X, and then up is used.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    // Normalizing (cross, 1 + dot) yields the half angle without trigonometry. At 90 degrees the
    // cross has length 1 and w is 1, so both become 0.707, the sine and cosine of 45.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot is dropped and the angle stays within
    // 0 .. 180.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = mathf::clamp01(t);
    // Flipping b when the dot is negative blends along the shorter way round.
    float s = dot(a, b) < 0 ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
                 a.w + (b.w * s - a.w) * t};
    return r.normalized();
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
    return fromGlm(glm::normalize(glm::slerp(toGlm(a), toGlm(b), mathf::clamp01(t))));
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float total = angle(from, to);
    if (total < 1e-4f) return to;
    // The step becomes a fraction of the whole angle: 30 of 90 degrees gives t = 1/3, and a step
    // larger than the angle stops at 1.
    return slerp(from, to, std::min(1.0f, maxDegreesDelta / total));
}

namespace mathf {

float inverseLerp(float a, float b, float v) {
    // An empty range has no position to report and would divide by zero.
    if (std::fabs(b - a) < kEpsilon) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

float repeat(float v, float length) {
    if (length <= 0) return 0;
    // Flooring keeps negative input in range: -90 with length 360 gives 270. The check below
    // catches a result rounded up to length.
    float r = v - std::floor(v / length) * length;
    return r >= length ? 0.0f : r;
}

float deltaAngle(float current, float target) {
    // Gives the shorter way round, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350
    // is -20.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float wrapAngle180(float deg) {
    float r = repeat(deg, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

bool approximately(float a, float b) {
    // The tolerance grows with the larger value but never drops below 8e-6, so comparisons near
    // zero still work.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Without elapsed time the value and velocity stay as they are, and the division by deltaTime
    // further down is never reached with zero.
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits the speed; the target is then moved to
    // match.
    change = clamp(change, -maxChange, maxChange);
    float movedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = movedTarget + (change + temp) * decay;
    // Never overshoot the target.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // Re-expresses the target next to current, 350 to 10 becoming 350 to 370, so the damping takes
    // the short way.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace mathf
}  // namespace sl
