#pragma once
// An explosion volume: whatever with hit points enters it takes heavy damage, and every loose body
// around it is blown away. Each collider that enters sets off its own blast.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace sl {

class ExplosionDeath : public Component {
public:
    static constexpr float kDamage = 500.0f;

    float radius = 5.0f;
    float power = 10000000.0f;
    float upwardsModifier = 0.0f;
    ForceKind forcemode = ForceKind::Continuous;

    void onTriggerEnter(Collider& other) override;
    void describeState(StateOut& out) const override;

private:
    std::vector<Collider*> around_;  // reused between blasts
};

}  // namespace sl
