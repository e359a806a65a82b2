#pragma once
// Lights. A light shines while it is enabled and its object is active: switching a street light
// off is setEnabled(false) on its Light.
//
// - Directional: the sun. Shines along its object's forward axis from infinitely far away and
//   casts the scene's shadows (shadow quality permitting). The first enabled one is the sun; a
//   scene without one is lit by the sky alone.
// - Point: a lamp at its object's position, fading to nothing at `range` world units. Of all the
//   enabled point lights, the ones nearest to the camera are lit (up to 8, fewer on low quality),
//   and each thing drawn only by the ones whose range reaches it. On low and medium quality lamp
//   light is worked out at the corners of triangles (nearly free), on high at every pixel: build
//   large floors from many cells (primitives::plane) so a lamp's pool of light has corners to fall on.
#include "engine/core/Component.h"
#include "engine/math/Rgba.h"

namespace sl {

namespace detail {
class RenderRegistry;
}

class Light : public Component {
public:
    enum class Kind { Directional, Point };

    Kind kind = Kind::Point;
    Rgba color = Rgba::white();
    float intensity = 1;  // multiplies the colour
    float range = 10;     // point lights: world units

    Light() = default;
    explicit Light(Kind k) : kind(k) {}

    void onEnable() override;
    void onDisable() override;

private:
    friend class detail::RenderRegistry;
    int registrySlot_ = -1;
};

}  // namespace sl
