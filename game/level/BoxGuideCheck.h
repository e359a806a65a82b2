#pragma once
// The tutorial's marked spot: when the player walks into it, the tutorial asks for the view to be
// turned onto the enemy, which appears, and the spot (its whole object tree) goes away.
#include "engine/core/Component.h"

namespace sl {

class BoxGuideCheck : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace sl
