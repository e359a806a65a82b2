/*
 * Decides for two broadphase proxies whether Bullet should look at them further. Each proxy is
 * first reduced to a few flags, then the rules run from the most general refusal to the most
 * specific, and the first that applies gives the answer.
 */
#include "engine/physics/detail/PairFilter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Entries.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace sl::detail {
namespace {

struct Side {
    const ColliderEntry* entry = nullptr;  // null for the level's query mesh
    bool queryOnly = false;                // the level's query mesh never pairs
    bool trigger = false, moving = false, dynamic = false;
};

Side sideOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Side s;
    s.queryOnly = object->getUserIndex() == kUserLevelMesh;
    // The user pointer is a ColliderEntry only under this user index; other objects keep the
    // defaults and count as solid and static.
    if (object->getUserIndex() != kUserCollider) return s;
    s.entry = static_cast<const ColliderEntry*>(object->getUserPointer());
    s.trigger = s.entry->trigger;
    s.moving = s.entry->moving;
    s.dynamic = s.entry->dynamic;
    return s;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    Side a = sideOf(proxy0), b = sideOf(proxy1);
    if (a.queryOnly || b.queryOnly) return false;
    if (a.trigger && b.trigger) return false;
    // Returning here keeps trigger pairs away from the object-tree rule below, so a trigger can
    // pair with a solid of its own tree.
    if (a.trigger || b.trigger) return a.moving || b.moving;
    // Moving is not enough between solids: a moving but non-dynamic collider against a static wall
    // is refused.
    if (!a.dynamic && !b.dynamic) return false;
    if (a.entry && b.entry &&
        &a.entry->collider->transform().root() == &b.entry->collider->transform().root())
        return false;
    return true;
}

}  // namespace sl::detail
