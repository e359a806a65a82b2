/*
 * Ties a shape component to the physics world and offers the geometry and checks that the shape
 * classes share. Enabling adds the collider to the world and disabling or destroying removes it;
 * in between, shapeChanged passes edits on, and outside a world it does nothing. Bounds and
 * triangles are worked out afresh from describe and the current transform, so they need no world.
 * The checking helpers take the owner's name as an argument because constructors run before there
 * is an object to name.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/LevelMesh.h"
#include "engine/physics/detail/ShapeDesc.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

Vector3 absVector(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Half sizes along the world axes of a box turned by `q`.
Vector3 rotatedExtents(const Quaternion& q, const Vector3& h) {
    // Each half edge is turned separately and its absolute parts are summed, which reaches the
    // farthest corner without visiting all eight. Half sizes (1, 2, 3) turned 90 degrees about Y
    // give (3, 2, 1).
    Vector3 ax = absVector(q * Vector3{h.x, 0, 0});
    Vector3 ay = absVector(q * Vector3{0, h.y, 0});
    Vector3 az = absVector(q * Vector3{0, 0, h.z});
    return ax + ay + az;
}

}  // namespace

Collider::~Collider() {
    if (world_) world_->remove(*this);
}

void Collider::onEnable() {
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!world) {
        Log::error("physics: object '{}' has a collider but the engine has no physics world; it takes no part",
                   gameObject().name());
        return;
    }
    world->add(*this);
}

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

void Collider::setTrigger(bool on) {
    // An unchanged flag returns early, which spares the world a needless update.
    if (trigger_ == on) return;
    trigger_ = on;
    shapeChanged();
}

void Collider::setLevelGeometry(bool on) {
    if (levelGeometry_ == on) return;
    levelGeometry_ = on;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_) world_->changed(*this);
}

RigidBody* Collider::owningBody() const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent. A
    // disabled or inactive body is passed over and the search goes on upwards.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (RigidBody* rb = t->gameObject().getComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

ColliderBounds Collider::bounds() const {
    detail::ShapeDesc d;
    describe(d);
    const Transform& t = transform();
    const Vector3 center = t.transformPoint(d.localCenter);
    // An upright shape ignores the object's rotation, though its centre above still turns with the
    // object.
    const Quaternion rotation = d.upright ? Quaternion::identity() : t.rotation();
    switch (d.kind) {
        case Kind::Box:
            return {center, rotatedExtents(rotation, d.halfExtents)};
        case Kind::Sphere:
            return {center, Vector3::one() * d.radius};
        case Kind::Capsule:
        case Kind::Character: {
            // The segment's reach along the world axes, widened by the radius on every side: an
            // unrotated Y capsule with half segment 0.5 and radius 0.5 gives (0.5, 1, 0.5).
            Vector3 reach = absVector(rotation * (detail::axisVector(d.axis) * d.halfSegment));
            return {center, reach + Vector3::one() * d.radius};
        }
        case Kind::Mesh: {
            // With no vertices the infinite starting limits below would never be replaced, and
            // their average would be NaN.
            if (d.meshVertices->empty()) return {center, {}};
            Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
            for (const Vector3& v : *d.meshVertices) {
                // The mesh keeps its full vertex list, so a bad vertex that no kept triangle uses
                // can still be met here.
                if (!v.isFinite()) continue;
                Vector3 w = t.transformPoint(v);
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
            }
            return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        }
    }
    return {center, {}};
}

void Collider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    detail::ShapeDesc d;
    describe(d);
    const Transform& t = transform();
    if (d.kind == Kind::Box) {
        detail::appendBoxTriangles(t.transformPoint(d.localCenter), t.rotation(), d.halfExtents, vertices, indices);
        return;
    }
    if (d.kind == Kind::Mesh) {
        // Every vertex is appended, used or not, so an index needs just this shift: with 8
        // vertices already present, index 2 becomes 10.
        const int base = static_cast<int>(vertices.size());
        for (const Vector3& v : *d.meshVertices) vertices.push_back(t.transformPoint(v));
        for (int i : *d.meshIndices) indices.push_back(base + i);
        return;
    }
    // The bounds are already aligned to the world axes, hence no rotation.
    ColliderBounds b = bounds();
    detail::appendBoxTriangles(b.center, Quaternion::identity(), b.extents, vertices, indices);
}

std::string_view Collider::ownerName() const { return gameObject().name(); }

float Collider::checkedSize(float value, float previous, const char* field, std::string_view owner) {
    // This test has to come first: NaN compares false with the minimum below and would be returned
    // as a valid size.
    if (!std::isfinite(value)) {
        Log::error("physics: object '{}': {} {} is not finite; kept {}", owner, field, value, previous);
        return previous;
    }
    if (value < kMinimumSize) {
        Log::warn("physics: object '{}': {} {} is too small; clamped to {}", owner, field, value, kMinimumSize);
        return kMinimumSize;
    }
    return value;
}

Vector3 Collider::checkedSize(const Vector3& value, const Vector3& previous, const char* field,
                              std::string_view owner) {
    if (!value.isFinite()) {
        Log::error("physics: object '{}': {} ({}, {}, {}) is not finite; kept the previous size", owner, field,
                   value.x, value.y, value.z);
        return previous;
    }
    // Past the finite check, components are clamped one by one: (2, 0, 3) becomes (2, 0.001, 3). A
    // non-finite component refuses the whole vector instead, so old and new sizes never mix.
    return {checkedSize(value.x, previous.x, field, owner), checkedSize(value.y, previous.y, field, owner),
            checkedSize(value.z, previous.z, field, owner)};
}

bool Collider::checkedOffset(const Vector3& value, const char* field, std::string_view owner) {
    if (value.isFinite()) return true;
    Log::error("physics: object '{}': {} ({}, {}, {}) is not finite; ignored", owner, field, value.x, value.y,
               value.z);
    return false;
}

}  // namespace sl
