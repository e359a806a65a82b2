#include "engine/anim/detail/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

namespace {
float angleBetween(const Vector3& a, const Vector3& b) {  // radians
    const Vector3 na = a.normalized(), nb = b.normalized();
    return std::acos(mathf::clamp(Vector3::dot(na, nb), -1.0f, 1.0f));
}
}  // namespace

void solveTwoBone(Transform& upper, Transform& middle, const Transform& end, const Vector3& target,
                  const Vector3& bendHint) {
    const Vector3 a = upper.position(), b = middle.position(), c = end.position();
    const float lab = (b - a).magnitude(), lbc = (c - b).magnitude();
    if (lab < 1e-5f || lbc < 1e-5f) return;
    const float reach = mathf::clamp((target - a).magnitude(), std::fabs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);

    // 1. Bend the middle joint until the limb spans `reach` (law of cosines for the joint angle).
    const Vector3 ba = a - b, bc = c - b;
    const float current = angleBetween(bc, ba);
    const float wanted = std::acos(mathf::clamp((lab * lab + lbc * lbc - reach * reach) / (2 * lab * lbc), -1.0f, 1.0f));
    Vector3 axis = Vector3::cross(bc, ba);
    if (axis.sqrMagnitude() < 1e-10f) axis = Vector3::cross(bendHint, bc);  // straight: bend towards the hint
    if (axis.sqrMagnitude() < 1e-10f) axis = Vector3::cross(Vector3::forward(), bc);
    if (axis.sqrMagnitude() < 1e-10f) axis = Vector3::cross(Vector3::right(), bc);
    // A positive turn of bc about (bc x ba) moves it towards ba, closing the joint.
    const float turn = (current - wanted) * kRad2Deg;
    middle.setRotation(Quaternion::angleAxis(turn, axis) * middle.rotation());

    // 2. Swing the whole limb about its root so that the end points at the target.
    const Vector3 endNow = end.position();
    upper.setRotation(Quaternion::fromToRotation(endNow - a, target - a) * upper.rotation());
}

void turnTowards(Transform& bone, const Vector3& target, float weight, float maxDegrees) {
    if (weight <= 0) return;
    const Vector3 facing = bone.rotation() * Vector3::forward();
    const Vector3 wanted = target - bone.position();
    if (wanted.sqrMagnitude() < 1e-8f) return;
    Quaternion full = Quaternion::fromToRotation(facing, wanted);
    const float angle = Quaternion::angle(Quaternion::identity(), full);
    if (angle > maxDegrees && angle > 1e-4f) full = Quaternion::slerp(Quaternion::identity(), full, maxDegrees / angle);
    bone.setRotation(Quaternion::slerp(Quaternion::identity(), full, mathf::clamp01(weight)) * bone.rotation());
}

}  // namespace sl::detail
