#pragma once
// A capsule collider: a cylinder with half-sphere ends, `height` metres from end to end (never less
// than twice the radius), along the local axis `direction` (0 = X, 1 = Y, 2 = Z), around `center`.
#include "engine/physics/Collider.h"

namespace sl {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    CapsuleCollider(float radius, float height, const Vector3& center = Vector3::zero(), int direction = 1);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);
    int direction() const { return direction_; }
    void setDirection(int axis);  // values outside 0..2 are refused with an error

protected:
    void describe(detail::ShapeDesc& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 center_;
    int direction_ = 1;
};

}  // namespace sl
