#pragma once
// Conversions between our maths types and Bullet's. Both use the same axes and the same quaternion
// algebra, so the numbers carry over unchanged.
#include "engine/math/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace sl::detail {

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(const Vector3& p, const Quaternion& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace sl::detail
