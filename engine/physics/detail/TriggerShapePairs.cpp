/*
 * Tests convex shape pairs for touch where either object has no contact response, and reports at
 * most one contact point. install() puts a create function in front of the dispatcher's box,
 * sphere and capsule pairings; when Bullet needs an algorithm for a pair, that function reads both
 * objects' flags and builds either the overlap test or the algorithm remembered from the
 * configuration. processCollision() then empties its manifold and measures afresh: pairs with a
 * sphere through nearestPoint(), the others through a GJK distance search. The manifold belongs to
 * the algorithm from construction to destruction.
 */
#include "engine/physics/detail/TriggerShapePairs.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <new>

namespace sl::detail {
namespace {

constexpr btScalar kOverlapDepth = 0.01f;  // reported for shapes that overlap (the depth is not measured)

// The point of `shape` (a box, a capsule or a sphere, margins included) nearest to `p`, in world
// space; `p` itself when it is inside.
btVector3 nearestPoint(const btConvexShape& shape, const btTransform& at, const btVector3& p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Clamps the point in the box's own frame: with half sizes (1, 1, 1), local (3, 0.5,
            // 0) becomes (1, 0.5, 0). The half sizes include the margin, so the limit is the outer
            // surface.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 local = at.invXform(p);
            local.setMax(-half);
            local.setMin(half);
            return at(local);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 axis = at.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            const btVector3 bottom = at.getOrigin() - axis;
            const btScalar length2 = (axis * 2).length2();
            // t is the point's projection on the core segment, 0 at the bottom and 1 at the top.
            // From bottom (0, -1, 0) with length 2, the point (3, 0.5, 0) gives 3 / 4 = 0.75,
            // which is height 0.5. A segment of no length keeps t at 0 instead of dividing by
            // zero.
            btScalar t = length2 > SIMD_EPSILON ? (p - bottom).dot(axis * 2) / length2 : 0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            const btVector3 onCore = bottom + axis * 2 * t;
            const btVector3 out = p - onCore;
            const btScalar d = out.length();
            // Testing d <= radius first also covers a point right on the core, where d is 0 and
            // the division would fail.
            return d <= capsule.getRadius() ? p : onCore + out * (capsule.getRadius() / d);
        }
        default: {  // a sphere
            const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
            const btVector3 out = p - at.getOrigin();
            const btScalar d = out.length();
            return d <= radius ? p : at.getOrigin() + out * (radius / d);
        }
    }
}

}  // namespace

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    if (!manifold_) return;
    // The result object writes its points into this manifold, so it has to be set before one is
    // added. Clearing it drops the last step's point, and a return without a new one then means no
    // contact.
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    const auto* a = static_cast<const btConvexShape*>(body0->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(body1->getCollisionShape());
    const btTransform& at = body0->getWorldTransform();
    const btTransform& bt = body1->getWorldTransform();
    btVector3 guess = bt.getOrigin() - at.getOrigin();
    // Shapes on the same centre give no direction; up stands in, so that guess.normalized() does
    // not divide by zero.
    if (guess.length2() < SIMD_EPSILON) guess.setValue(0, 1, 0);
    // The distance search works on the shapes' cores; their margins (a sphere's or capsule's radius,
    // a box's rounding) are taken off afterwards.
    // A sphere against anything: from its centre to the other shape's nearest point.
    const bool aSphere = a->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (aSphere || b->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btConvexShape& sphere = aSphere ? *a : *b;
        const btConvexShape& other = aSphere ? *b : *a;
        const btTransform& sphereAt = aSphere ? at : bt;
        const btTransform& otherAt = aSphere ? bt : at;
        const btVector3 centre = sphereAt.getOrigin();
        const btVector3 onOther = nearestPoint(other, otherAt, centre);
        const btVector3 out = centre - onOther;
        const btScalar d = out.length();
        // A sphere of radius 2 whose centre is 1.5 from the other shape gives -0.5, an overlap; at
        // 2.5 it gives 0.5, reported only within the result's threshold.
        const btScalar gap = d - static_cast<const btSphereShape&>(sphere).getRadius();
        if (gap > result->m_closestPointDistanceThreshold) {
            result->refreshContactPoints();
            return;
        }
        // The normal points from b towards a; the point lies on b.
        btVector3 normal = d > SIMD_EPSILON ? out / d : -guess.normalized();
        if (!aSphere) normal = -normal;
        const btVector3 onB = aSphere ? onOther : centre - normal * static_cast<const btSphereShape&>(sphere).getRadius();
        result->addContactPoint(normal, onB, d > SIMD_EPSILON ? gap : -kOverlapDepth);
        result->refreshContactPoints();
        return;
    }
    btGjkEpaSolver2::sResults found;
    if (btGjkEpaSolver2::Distance(a, at, b, bt, guess, found)) {
        // Capsules of radius 0.5 and 0.3 with cores 1 apart leave a gap of 0.2; cores 0.6 apart
        // give -0.2, an overlap found without a depth search.
        const btScalar gap = found.distance - a->getMargin() - b->getMargin();
        if (gap > result->m_closestPointDistanceThreshold) {
            result->refreshContactPoints();
            return;
        }
        btVector3 normal = found.witnesses[0] - found.witnesses[1];  // from b towards a
        normal = normal.length2() > SIMD_EPSILON ? normal.normalized() : -guess.normalized();
        // The witness lies on b's core; moving it along the normal by b's margin brings it to b's
        // surface.
        result->addContactPoint(normal, found.witnesses[1] + normal * b->getMargin(), gap);
    } else {
        // The cores overlap: report the overlap between the two centres.
        const btVector3 normal = -guess.normalized();
        result->addContactPoint(normal, (at.getOrigin() + bt.getOrigin()) * 0.5f, -kOverlapDepth);
    }
    result->refreshContactPoints();
}

btCollisionAlgorithm* TriggerAwareCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                       const btCollisionObjectWrapper* body0,
                                                                       const btCollisionObjectWrapper* body1) {
    // The flags are read when the algorithm is made, so a pair that already has one keeps its kind
    // even if a flag changes later.
    const int flags = body0->getCollisionObject()->getCollisionFlags() | body1->getCollisionObject()->getCollisionFlags();
    if (!(flags & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return general->CreateCollisionAlgorithm(ci, body0, body1);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(ci, body0, body1);
}

void TriggerShapePairs::install(btCollisionDispatcher& dispatcher, btDefaultCollisionConfiguration& configuration) {
    const int kinds[3] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Both orders of a mixed pair are entered, since the dispatcher looks pairs up by
            // first and second kind. It keeps the address of the pairs_ element, so this object
            // must stay where it is.
            pairs_[i][j].general = configuration.getCollisionAlgorithmCreateFunc(kinds[i], kinds[j]);
            dispatcher.registerCollisionCreateFunc(kinds[i], kinds[j], &pairs_[i][j]);
        }
}

}  // namespace sl::detail
