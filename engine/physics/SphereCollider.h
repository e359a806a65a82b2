#pragma once
// A sphere collider of `radius` metres around `center` (local space). A non-uniform object scale
// uses its largest axis.
#include "engine/physics/Collider.h"

namespace sl {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    explicit SphereCollider(float radius, const Vector3& center = Vector3::zero());

    float radius() const { return radius_; }
    void setRadius(float radius);
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);

protected:
    void describe(detail::ShapeDesc& out) const override;

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

}  // namespace sl
