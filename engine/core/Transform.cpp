/*
 * Keeps each object's local placement as the source of truth and derives the world placement from
 * it on demand. Setters change local values and mark the subtree dirty; world getters call
 * refresh, which recomputes the dirty part of the parent chain from the top down. World setters
 * convert their argument into the parent's space and go through the local setters. Parent and
 * child links must be changed together, because dirtiness travels down through the children and
 * recomputation climbs through the parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace sl {

void Transform::markDirty() {
    // A dirty transform always has dirty descendants, so the walk can stop at one already dirty.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    if (parent_) {
        // The parent must be current first, since its world values are read directly below. This
        // also keeps the rule markDirty relies on: a clean transform never sits under a dirty one.
        parent_->refresh();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        worldScale_ = Vector3::scale(parent_->worldScale_, localScale_);
        // The local offset is scaled, then rotated, then moved: with an unrotated parent at x = 10
        // and scale 2, local x = 3 lands at 10 + 2 * 3 = 16.
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(const Vector3& p) {
    if (!p.isFinite()) {
        Log::error("object '{}': refused a position that is not finite", owner_.name());
        return;
    }
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quaternion& q) {
    // Normalizing here stops rounding errors from building up over repeated rotate() calls.
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    markDirty();
}

Vector3 Transform::position() const { refresh(); return worldPosition_; }
Quaternion Transform::rotation() const { refresh(); return worldRotation_; }
Vector3 Transform::lossyScale() const { refresh(); return worldScale_; }

// Divides per axis and yields 0 where the scale is practically zero, so a flattened parent axis
// gives a finite local value instead of infinity.
static Vector3 safeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return std::fabs(b) < 1e-8f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::setPosition(const Vector3& p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    parent_->refresh();
    // Undoes refresh's steps in reverse order: world x = 16 under an unrotated parent at 10 with
    // scale 2 becomes (16 - 10) / 2 = 3.
    setLocalPosition(safeDivide(parent_->worldRotation_.inverse() * (p - parent_->worldPosition_), parent_->worldScale_));
}

void Transform::setRotation(const Quaternion& q) {
    if (!parent_) {
        setLocalRotation(q);
        return;
    }
    setLocalRotation(parent_->rotation().inverse() * q);
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::lookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    refresh();
    return worldPosition_ + worldRotation_ * Vector3::scale(worldScale_, local);
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    refresh();
    return safeDivide(worldRotation_.inverse() * (world - worldPosition_), worldScale_);
}

// Local values and the dirty flag are left untouched, so the caller has to read any world
// placement it wants beforehand and mark the transform dirty afterwards.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorldPlacement) {
    if (newParent == parent_) return;
    // Climbing from the new parent to its root also catches a transform given itself as parent. A
    // null parent skips the loop and makes this a root.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) {
            Log::error("object '{}': cannot be parented under its own descendant", owner_.name());
            return;
        }
    }
    // Read before the links change. These calls also leave this transform clean, without which
    // markDirty below would return early and not reach the children.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    detachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    if (keepWorldPlacement) {
        if (parent_) {
            parent_->refresh();
            // World scale is a per-axis product, so division recovers the local one: world 6 under
            // a parent of 2 becomes 3.
            localScale_ = safeDivide(worldScale, parent_->worldScale_);
        } else {
            localScale_ = worldScale;
        }
        markDirty();
        setPosition(worldPos);
        setRotation(worldRot);
    } else {
        markDirty();
    }
    owner_.onParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::findChild(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_.name() == name) return c;
    return nullptr;
}

Transform* Transform::findDescendant(std::string_view name) const {
    for (Transform* c : children_) {
        // A child is tested before its own subtree, and that whole subtree before the next
        // sibling, so a deep match under the first child wins over a second child of the same
        // name.
        if (c->owner_.name() == name) return c;
        if (Transform* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// A root has no sibling list and reports 0, the same as a first child.
int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace sl
