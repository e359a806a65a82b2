#pragma once
// Two-bone inverse kinematics (upper arm, forearm, hand; thigh, shin, foot) and the head look-at.
#include "engine/core/Transform.h"

namespace sl::detail {

// Turns `upper` and `middle` so that `end` reaches `target` as closely as the bone lengths allow.
// The limb bends in the plane it bends in now; a straight limb bends towards `bendHint` (world
// direction the middle joint should move to).
void solveTwoBone(Transform& upper, Transform& middle, const Transform& end, const Vector3& target,
                  const Vector3& bendHint);

// Turns `bone` (about its own position) by `weight` of the turn that points its local +Z at
// `target`, the turn limited to `maxDegrees`.
void turnTowards(Transform& bone, const Vector3& target, float weight, float maxDegrees);

}  // namespace sl::detail
