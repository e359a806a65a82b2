/*
 * Keeps the register of colliders, rigid bodies and ball joints, and passes the engine's stages on
 * to the simulation. Adding a component creates an entry owned by impl_, links the component to it
 * and marks work as pending; a change usually just flags the entry for rebuilding at a later
 * flush. Removal releases the Bullet objects, erases the entry and clears the component's links,
 * so a second removal or a late change finds no entry and does nothing. Colliders and bodies draw
 * their sequence numbers from one counter.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BallJoint.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

namespace sl {

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<detail::PhysicsWorldImpl>(settings)) {}

// Defined here because unique_ptr needs the complete PhysicsWorldImpl type to delete it, and the
// header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

const Vector3& PhysicsWorld::gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::setGravity(const Vector3& g) {
    if (!g.isFinite()) {
        Log::error("physics: gravity ({}, {}, {}) is not finite; kept the old gravity", g.x, g.y, g.z);
        return;
    }
    impl_->settings.gravity = g;
    impl_->world.setGravity(detail::toBt(g));
    // Bullet stores gravity on each body and its world setter passes over sleeping ones, so built
    // bodies are set here one by one. Entries with no Bullet body yet are skipped.
    for (auto& b : impl_->bodies)
        if (b->rigid && b->body->affectedByGravity()) {
            b->rigid->setGravity(detail::toBt(g));
            // A sleeping body would otherwise stay at rest under the new gravity.
            b->rigid->activate(true);
        }
}

// Returned by reference: adding or removing a collider while looping over it can invalidate the
// iterators.
const std::vector<Collider*>& PhysicsWorld::colliders() const { return impl_->colliderList; }
// Counts registered bodies, including those whose Bullet object is not built yet.
int PhysicsWorld::rigidBodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::jointCount() const { return static_cast<int>(impl_->joints.size()); }
int PhysicsWorld::levelGeometryPartCount() const { return static_cast<int>(impl_->level.parts().size()); }
long long PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::readTransforms() { impl_->sync(); }

void PhysicsWorld::onFrameStart(Engine&) { impl_->sync(); }

void PhysicsWorld::onFixedStep(Engine&, float dt) { impl_->step(dt); }

void PhysicsWorld::onSceneUnloaded(Engine&) { impl_->contacts.forget(); }

// ---------------------------------------------------------------------------------------------
// Registration. Bullet objects are built later, in flush(); removal is immediate.
void PhysicsWorld::add(Collider& c) {
    auto entry = std::make_unique<detail::ColliderEntry>();
    entry->collider = &c;
    entry->sequence = impl_->nextSequence++;
    c.world_ = this;
    // The entry lives on the heap, so this raw pointer stays valid when the vector grows or other
    // entries are erased.
    c.entry_ = entry.get();
    impl_->colliders.push_back(std::move(entry));
    impl_->colliderList.push_back(&c);
    impl_->pending = true;
    // A body on the same object may take this collider as its shape.
    if (RigidBody* rb = c.gameObject().getComponent<RigidBody>(); rb && rb->entry_) rb->entry_->needsRebuild = true;
}

void PhysicsWorld::remove(Collider& c) {
    detail::ColliderEntry* e = c.entry_;
    if (!e) return;
    // Bullet objects are released first, while the entry still exists. The erase below destroys
    // the entry, so `e` must not be used after it.
    impl_->removeStandalone(*e);
    if (detail::BodyEntry* b = e->body) {
        impl_->releaseRigid(*b);
        b->needsRebuild = true;  // it may find another collider on its object
    }
    auto& list = impl_->colliders;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == e; }));
    auto& readers = impl_->colliderList;
    readers.erase(std::find(readers.begin(), readers.end(), &c));
    c.world_ = nullptr;
    c.entry_ = nullptr;
    impl_->pending = true;
}

void PhysicsWorld::changed(Collider& c) {
    detail::ColliderEntry* e = c.entry_;
    if (!e) return;
    // A built character whose trigger state is unchanged is resized in place. One that is waiting
    // for a rebuild, or has just become a trigger, takes the full path below.
    if (c.kind() == Collider::Kind::Character && e->standalone && !e->needsRebuild && e->trigger == c.isTrigger()) {
        impl_->resizeCharacter(*e);
        return;
    }
    e->needsRebuild = true;
    // The body may be using this collider as its shape, so it has to be rebuilt too.
    if (e->body) e->body->needsRebuild = true;
    impl_->pending = true;
}

void PhysicsWorld::add(RigidBody& rb) {
    auto entry = std::make_unique<detail::BodyEntry>();
    entry->body = &rb;
    entry->sequence = impl_->nextSequence++;
    int depth = 0;
    // Depth counts ancestors at the time of adding: 0 for a root object, 1 for its child, 2 for a
    // grandchild.
    for (const Transform* p = rb.transform().parent(); p; p = p->parent()) ++depth;
    entry->depth = depth;
    rb.world_ = this;
    rb.entry_ = entry.get();
    auto& list = impl_->bodies;
    // Parents before children, so a ragdoll's bones write their poses down the hierarchy.
    auto at = std::upper_bound(list.begin(), list.end(), depth, [](int d, const auto& b) { return d < b->depth; });
    // upper_bound puts the body after others of equal depth, keeping registration order within a
    // level. With depths 0, 1, 1, 2, a new depth 1 goes in just before the 2.
    list.insert(at, std::move(entry));
    impl_->pending = true;
    impl_->bodiesChanged = true;
}

void PhysicsWorld::remove(RigidBody& rb) {
    detail::BodyEntry* b = rb.entry_;
    if (!b) return;
    impl_->releaseRigid(*b);
    auto& list = impl_->bodies;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == b; }));
    rb.world_ = nullptr;
    rb.entry_ = nullptr;
    impl_->pending = true;
    impl_->bodiesChanged = true;
}

// Unlike add and remove, this leaves bodiesChanged alone, since the set of bodies and their order
// stay the same.
void PhysicsWorld::changed(RigidBody& rb) {
    if (!rb.entry_) return;
    rb.entry_->needsRebuild = true;
    impl_->pending = true;
}

void PhysicsWorld::add(BallJoint& j) {
    auto entry = std::make_unique<detail::JointEntry>();
    entry->joint = &j;
    j.world_ = this;
    j.entry_ = entry.get();
    impl_->joints.push_back(std::move(entry));
    impl_->pending = true;
}

void PhysicsWorld::remove(BallJoint& j) {
    detail::JointEntry* e = j.entry_;
    if (!e) return;
    // The joint is released before its entry is erased. Nothing has to be built afterwards, so
    // pending is not raised.
    impl_->releaseJoint(*e);
    auto& list = impl_->joints;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == e; }));
    j.world_ = nullptr;
    j.entry_ = nullptr;
}

void PhysicsWorld::changed(BallJoint& j) {
    if (!j.entry_) return;
    j.entry_->needsRebuild = true;
    impl_->pending = true;
}

}  // namespace sl
