#pragma once
// Which pairs of collision objects Bullet examines at all, by our rules rather than Bullet's groups:
// - two trigger volumes never pair;
// - a trigger pairs with a solid collider when either of them moves (has a rigid body, is attached
//   to one, or is a character): a static volume does not report the static walls inside it;
// - two solid colliders pair when one of them is the shape of a dynamic body (contact response);
// - solid colliders of one object tree never pair with each other (a character's capsule and its
//   own hit boxes, the bones of one ragdoll).
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace sl::detail {

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace sl::detail
