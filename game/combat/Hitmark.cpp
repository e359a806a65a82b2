/*
 * Reports the hit box's flat bonus and its owner's object name, which is empty when no Health is
 * set.
 */
#include "game/combat/Hitmark.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "game/combat/Health.h"

namespace sl {

void Hitmark::describeState(StateOut& out) const {
    const Health* owner = HealthScript.get();
    out.add("HealthScript", owner ? owner->gameObject().name() : "");
    out.add("DamageMultiplier", DamageMultiplier);
}

}  // namespace sl
