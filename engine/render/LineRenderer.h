#pragma once
// A line through a list of world points, drawn as a flat ribbon that always faces the camera, its
// width and colour running from the start values at the first point to the end values at the last.
// Unlit, so it glows (a laser beam). Drawn while enabled on an active object, like every renderer.
// Out-of-range point indices and negative counts are logged and ignored.
#include "engine/render/MeshRenderer.h"
#include "engine/math/Rgba.h"

#include <vector>

namespace sl {

class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Rgba startColor = Rgba::white();
    Rgba endColor = Rgba::white();

    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points (when growing) are at the origin. Memory is kept when shrinking, so a line that
    // changes its count every frame does not allocate once it has reached its largest size.
    void setPositionCount(int count);
    void setPosition(int index, const Vector3& world);
    Vector3 position(int index) const;  // the origin for an index out of range
    const std::vector<Vector3>& positions() const { return points_; }

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Vector3> points_;
};

}  // namespace sl
