#pragma once
// The material of the collider it sits beside (data only). A collider without one is concrete.
#include "engine/core/Component.h"
#include "game/combat/Surface.h"

namespace sl {

class SurfaceType : public Component {
public:
    SurfaceType() = default;
    explicit SurfaceType(Surface surface) : TypeOfSurface(surface) {}
    Surface TypeOfSurface = Surface::metal;

    void describeState(StateOut& out) const override;
};

}  // namespace sl
