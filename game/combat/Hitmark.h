#pragma once
// A hit box: on a body-part collider, it names the character's Health and adds a flat bonus to
// every bullet that strikes it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Health;

class Hitmark : public Component {
public:
    Ref<Health> HealthScript;
    float DamageMultiplier = 0.0f;  // added to bullet damage, not multiplied

    void describeState(StateOut& out) const override;
};

}  // namespace sl
