#pragma once
// A box that gives the navigation polygons inside it an area, by name ("cover" beside walls worth
// crouching at, "not walkable" to cut a hole). The box is `size` metres along the object's local axes
// around `center`; it is read at the next bake (rotation about any axis is allowed: the footprint is
// the box's outline seen from above).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace sl {

class Navigation;

class NavAreaVolume : public Component {
public:
    NavAreaVolume(std::string area, const Vector3& size, const Vector3& center = Vector3::zero());
    ~NavAreaVolume() override;

    const std::string& area() const { return area_; }
    const Vector3& size() const { return size_; }
    const Vector3& center() const { return center_; }
    // The footprint (convex, world XZ, y unused) and the height range the volume covers.
    void footprint(std::vector<Vector3>& outline, float& minY, float& maxY) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    std::string area_;
    Vector3 size_;
    Vector3 center_;
    Navigation* navigation_ = nullptr;
};

}  // namespace sl
