/*
 * Gives an object a timer component whose delayed call destroys that object, the timer along with
 * it.
 */
#include "game/combat/DestroyAfter.h"

#include "engine/core/Engine.h"

namespace sl {

void DestroyAfter::Schedule(GameObject& object, float seconds) {
    DestroyAfter& timer = object.addComponent<DestroyAfter>();
    timer.invoke("Destroy", seconds, [&timer] { timer.engine().destroy(timer.gameObject()); });
}

}  // namespace sl
