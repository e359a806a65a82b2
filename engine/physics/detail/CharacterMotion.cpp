#include "engine/physics/detail/CharacterMotion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <algorithm>
#include <cmath>

namespace sl::detail {
namespace {

constexpr Vector3 kUp{0, 1, 0};
constexpr float kTiny = 1e-5f;

// What the capsule may touch: solid colliders outside its own object tree.
bool blocks(const btCollisionObject* object, const btCollisionObject* self, const Transform& selfRoot) {
    if (object == self) return false;
    if (object->getUserIndex() != kUserCollider) return false;  // the level's query mesh
    const auto* e = static_cast<const ColliderEntry*>(object->getUserPointer());
    if (e->trigger) return false;
    return &e->collider->transform().root() != &selfRoot;
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, const Transform& root)
        : ClosestConvexResultCallback(from, to), self(s), selfRoot(root), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, selfRoot);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal faces the capsule; a surface it only slides along does not stop it.
        if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* self;
    const Transform& selfRoot;
    btVector3 dir;
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, const Transform& root)
        : ClosestRayResultCallback(from, to), self(s), selfRoot(root) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, selfRoot);
    }
    const btCollisionObject* self;
    const Transform& selfRoot;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* s, const Transform& root) : self(s), selfRoot(root) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, selfRoot);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = cp.getDistance();
        if (depth >= deepest) return 0;
        deepest = depth;
        // The normal points from the second object towards the first.
        push = fromBt(cp.m_normalWorldOnB) * (w0->getCollisionObject() == self ? 1.0f : -1.0f);
        return 0;
    }
    const btCollisionObject* self;
    const Transform& selfRoot;
    float deepest = -1e-4f;  // only real overlap counts
    Vector3 push;
};

Vector3 flattened(const Vector3& n) {
    Vector3 h{n.x, 0, n.z};
    return h.sqrMagnitude() > 1e-6f ? h.normalized() : n;
}

}  // namespace

CharacterMotion::CharacterMotion(PhysicsWorldImpl& world, ColliderEntry& self)
    : world_(world),
      self_(self),
      object_(self.standalone.get()),
      shape_(static_cast<btConvexShape*>(self.shape.get())) {}

void CharacterMotion::place(const Vector3& centre) {
    object_->setWorldTransform(toBt(centre, Quaternion::identity()));
}

float CharacterMotion::travel(const Vector3& from, const Vector3& dir, float distance, float skin, SweepHit& hit) {
    hit = {};
    if (distance <= kTiny) return 0;
    const float reach = distance + skin;
    const btVector3 a = toBt(from), b = toBt(from + dir * reach);
    SweepCallback cb(a, b, object_, self_.collider->transform().root());
    world_.world.convexSweepTest(shape_, btTransform(btQuaternion::getIdentity(), a),
                                 btTransform(btQuaternion::getIdentity(), b), cb);
    if (!cb.hasHit()) return distance;
    hit.hit = true;
    hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
    hit.point = fromBt(cb.m_hitPointWorld);
    return std::clamp(cb.m_closestHitFraction * reach - skin, 0.0f, distance);
}

bool CharacterMotion::walkableBeside(const Vector3& contact, const Vector3& centre, float slopeCos) {
    Vector3 out{contact.x - centre.x, 0, contact.z - centre.z};
    out = out.normalized() * 0.01f;
    const btVector3 from = toBt(contact + out + kUp * 0.05f), to = toBt(contact + out - kUp * 0.05f);
    RayCallback cb(from, to, object_, self_.collider->transform().root());
    world_.world.rayTest(from, to, cb);
    return cb.hasHit() && cb.m_hitNormalWorld.normalized().dot(toBt(kUp)) >= slopeCos;
}

void CharacterMotion::depenetrate(Vector3& centre) {
    for (int pass = 0; pass < 4; ++pass) {
        place(centre);
        PenetrationCallback cb(object_, self_.collider->transform().root());
        world_.world.contactTest(object_, cb);
        if (cb.push == Vector3::zero()) return;
        centre += cb.push * (-cb.deepest + 1e-3f);
    }
}

CharacterResult CharacterMotion::move(Vector3& centre, const Vector3& displacement, const CharacterParams& p) {
    depenetrate(centre);
    const Vector3 start = centre;
    const bool walking = (displacement - kUp * Vector3::dot(displacement, kUp)).sqrMagnitude() > kTiny * kTiny;
    bool tooHigh = false;
    CharacterResult r = attempt(centre, displacement, p, walking && p.wasGrounded ? p.stepHeight : 0.0f, tooHigh);
    if (tooHigh) {
        // The rounded bottom would have ridden up onto something taller than a step: move again
        // without stepping, so that it meets the obstacle as a wall.
        centre = start;
        r = attempt(centre, displacement, p, 0.0f, tooHigh);
    }
    place(centre);
    return r;
}

CharacterResult CharacterMotion::attempt(Vector3& centre, const Vector3& displacement, const CharacterParams& p,
                                         float stepUp, bool& tooHigh) {
    CharacterResult r;
    int flags = kTouchedNothing;
    tooHigh = false;
    // Heights are measured from the ground stood on (or the capsule's lowest point in the air).
    const float base = p.wasGrounded ? p.groundHeight : centre.y - p.bottom;
    const float vertical = Vector3::dot(displacement, kUp);
    const Vector3 horizontal = displacement - kUp * vertical;
    SweepHit hit;

    // 1. Up: the step height (when walking on the ground) and any upward part of the move.
    const float rise = std::max(vertical, 0.0f);
    const float raised = travel(centre, kUp, stepUp + rise, p.skin, hit);
    centre += kUp * raised;
    if (hit.hit && rise > 0 && raised < stepUp + rise - kTiny) flags |= kTouchedAbove;
    const float stepTaken = std::min(raised, stepUp);

    // 2. Sideways, sliding along what is met. Surfaces steeper than the slope limit, and anything
    //    met higher than a step above the ground, are walls: they are slid along, never climbed.
    Vector3 remaining = horizontal;
    for (int i = 0; i < 4; ++i) {
        const float len = remaining.magnitude();
        if (len <= kTiny) break;
        const Vector3 dir = remaining / len;
        const float moved = travel(centre, dir, len, p.skin, hit);
        centre += dir * moved;
        if (!hit.hit) break;
        Vector3 n = hit.normal;
        if (Vector3::dot(n, kUp) < p.slopeCos || hit.point.y > base + p.stepHeight + 1e-3f) {
            flags |= kTouchedSides;
            n = flattened(n);
        }
        remaining = dir * (len - moved);
        remaining -= n * Vector3::dot(remaining, n);
    }

    // 3. Down: the step taken back plus any downward part of the move; when the character stood on
    //    the ground, it may also follow the ground down by up to a step (stairs, ramps).
    const float drop = stepTaken + std::max(-vertical, 0.0f);
    const float probe = drop + (p.wasGrounded && vertical <= 0 ? p.stepHeight : 0.0f);
    const float fall = travel(centre, -kUp, probe, p.skin, hit);
    const bool onGround = hit.hit && (Vector3::dot(hit.normal, kUp) >= p.slopeCos ||
                                      walkableBeside(hit.point, centre, p.slopeCos));
    if (onGround) {
        if (stepTaken > 0 && hit.point.y > base + p.stepHeight + 1e-3f) tooHigh = true;
        centre -= kUp * fall;
        flags |= kTouchedBelow;
        r.grounded = true;
        r.groundHeight = hit.point.y;
    } else {
        const float moved = std::min(fall, drop);
        centre -= kUp * moved;
        if (hit.hit && fall <= drop + kTiny) {
            // Steep ground underneath: slide the rest of the drop along it, without standing on it.
            flags |= kTouchedSides;
            Vector3 rest = -kUp * (drop - moved);
            rest -= hit.normal * Vector3::dot(rest, hit.normal);
            const float len = rest.magnitude();
            if (len > kTiny) centre += rest / len * travel(centre, rest / len, len, p.skin, hit);
        }
    }
    r.flags = static_cast<MoveContacts>(flags);
    return r;
}

}  // namespace sl::detail
