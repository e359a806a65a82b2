/*
 * Makes the scene match the car's state on each update: the skins follow Exploded, and the fire
 * comes on with low health and is not put out here.
 */
#include "game/combat/CarHealth.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"

namespace sl {

void CarHealth::onUpdate() {
    if (GameObject* burnt = BurntSkin.get(); burnt && burnt->activeSelf() != Exploded) burnt->setActive(Exploded);
    if (GameObject* intact = DefaultSkin.get(); intact && intact->activeSelf() == Exploded) intact->setActive(!Exploded);
    if (health < kBurningBelow)
        if (GameObject* fire = Fire.get(); fire && !fire->activeSelf()) fire->setActive(true);
    // Health of exactly 0 does not set it off. Exploded keeps the explosion from being made twice,
    // and as the skins are handled above, they change on the next update.
    if (health < 0 && !Exploded) {
        if (GameObject* at = SpawnPosition.get(); at && Emission.valid())
            Emission.instantiate(engine(), at->transform().position(), at->transform().rotation());
        Exploded = true;
    }
}

void CarHealth::describeState(StateOut& out) const {
    out.add("health", health);
    out.add("Exploded", Exploded);
    const GameObject* fire = Fire.get();
    out.add("Fire", fire && fire->activeSelf());
}

}  // namespace sl
