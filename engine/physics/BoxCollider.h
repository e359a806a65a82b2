#pragma once
// A box collider: `size` metres along the object's local axes, centred on `center` (local space).
#include "engine/physics/Collider.h"

namespace sl {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3::zero());

    const Vector3& size() const { return size_; }
    void setSize(const Vector3& size);
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);

protected:
    void describe(detail::ShapeDesc& out) const override;

private:
    Vector3 size_ = Vector3::one();
    Vector3 center_;
};

}  // namespace sl
