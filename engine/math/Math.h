#pragma once
// Maths for the game world.
//
// Axis convention: Y is up, Z is forward, X is right; the frame is left-handed, so a positive rotation
// about Y turns forward (0,0,1) towards right (1,0,0), and cross(up, forward) = right.
// Angles are in degrees in every public function; rotations compose as parent * child and apply to a
// vector as q * v. Euler angles (x = pitch, y = yaw, z = roll) apply roll first, then pitch, then yaw:
// euler(x, y, z) = yaw(y) * pitch(x) * roll(z).
// Storage and the heavy lifting are glm's; these types fix the conventions above.
#include <cmath>
#include <cstdint>
#include <limits>

namespace sl {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kEpsilon = 1e-6f;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 lerp(Vector2 a, Vector2 b, float t);
    static Vector2 clampMagnitude(Vector2 v, float maxLength);
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction, or zero for a vector too short to have one.
    Vector3 normalized() const;
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
    static Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Unsigned angle between the two directions, degrees in [0, 180]; 0 when either is zero.
    static float angle(const Vector3& from, const Vector3& to);
    // Angle from `from` to `to` seen around `axis`: positive when turning clockwise looking down the axis
    // (so about up, forward to right is +90).
    static float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 project(const Vector3& v, const Vector3& onNormal);
    static Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 reflect(const Vector3& direction, const Vector3& normal);
    static Vector3 clampMagnitude(const Vector3& v, float maxLength);
    // Critically damped spring towards target; `velocity` is the spring's state, kept by the caller.
    static Vector3 smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = INFINITY);

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    constexpr bool operator==(const Quaternion&) const = default;

    Quaternion inverse() const;
    Quaternion normalized() const;
    // Euler angles in degrees, each in [0, 360), such that euler(result) reproduces this rotation.
    Vector3 eulerAngles() const;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(const Vector3& deg) { return euler(deg.x, deg.y, deg.z); }
    static Quaternion angleAxis(float deg, const Vector3& axis);
    // Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives the identity; a forward parallel to `up` keeps a valid rotation.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);
    static float dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, in [0, 180].
    static float angle(const Quaternion& a, const Quaternion& b);
    // Normalised linear interpolation along the shorter way; t clamped to [0, 1].
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

// Scalar helpers.
namespace mathf {
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// a + b, held at the int range's ends instead of overflowing (coin sums).
inline int addSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
// Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundToInt(float v);
// v wrapped into [0, length).
float repeat(float v, float length);
// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Angle wrapped into (-180, 180].
float wrapAngle180(float deg);
float lerpAngle(float a, float b, float t);
float sign(float v);  // 1 for v >= 0, else -1
bool approximately(float a, float b);
// Critically damped spring on a float; `velocity` is the spring's state, kept by the caller.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = INFINITY);
}  // namespace mathf

}  // namespace sl
