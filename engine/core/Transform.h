#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// world placement derived from them (cached, recomputed when a parent chain changes).
// Positions in world units (metres), angles in degrees; see engine/math/Math.h for the axes.
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace sl {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p);
    void setLocalRotation(const Quaternion& q);
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& deg) { setLocalRotation(Quaternion::euler(deg)); }

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& deg) { setRotation(Quaternion::euler(deg)); }
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(const Vector3& dir) { setRotation(Quaternion::lookRotation(dir)); }

    void translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const Vector3& localEulerDeg) { setLocalRotation(localRotation_ * Quaternion::euler(localEulerDeg)); }
    void lookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());

    // Conversions between this transform's space and world space.
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(const Vector3& world) const { return rotation().inverse() * world; }

    // Hierarchy. A transform cannot become its own ancestor (refused with an error in the log).
    Transform* parent() const { return parent_; }
    void setParent(Transform* newParent, bool keepWorldPlacement = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;  // nullptr when out of range
    Transform* findChild(std::string_view name) const;  // direct children only
    Transform* findDescendant(std::string_view name) const;  // depth first, this excluded
    const std::vector<Transform*>& children() const { return children_; }
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

private:
    friend class GameObject;
    friend class Engine;
    void markDirty();
    void refresh() const;
    void detachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();

    mutable bool dirty_ = false;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
};

}  // namespace sl
