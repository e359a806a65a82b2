#pragma once
// A flickering laser beam from its emitter along the emitter's forward axis, to the first solid
// surface or maxLength, with an optional glow where it meets the surface. The beam is a line whose
// points sit one unit apart, each jittered by up to `noise`, so it shimmers every frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/math/Rgba.h"

#include <vector>

namespace sl {

class LineRenderer;
class ParticleSystem;
class PhysicsWorld;

class laser : public Component {
public:
    float laserWidth = 1.0f;
    float noise = 1.0f;       // largest jitter of a point on each axis, world units
    float maxLength = 50.0f;  // when nothing is hit
    Rgba color{1, 0, 0, 1};
    Ref<ParticleSystem> endEffect;  // the first particle system under the emitter

    int pointCount() const { return length; }

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    Ref<LineRenderer> lineRenderer;
    int length = 0;
    std::vector<Vector3> position;  // kept from frame to frame so that the beam allocates nothing
    Transform* myTransform = nullptr;
    Transform* endEffectTransform = nullptr;
    Vector3 offset;
    std::vector<RayHit> hits_;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace sl
