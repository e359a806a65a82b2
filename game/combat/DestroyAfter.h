#pragma once
// Removes its object a set time after it was made: for the one-off copies of effects (blood of a
// punch, an explosion's fireball) that the pool does not hold, so they do not pile up in the scene.
#include "engine/core/Component.h"

namespace sl {

class GameObject;

class DestroyAfter : public Component {
public:
    // Adds the component to `object`; the object goes `seconds` of game time from now.
    static void Schedule(GameObject& object, float seconds);
};

}  // namespace sl
