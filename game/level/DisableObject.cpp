/*
 * The hide call is bound by name so that onEnable's delayed invoke can reach it.
 */
#include "game/level/DisableObject.h"

#include "engine/core/GameObject.h"

namespace sl {

DisableObject::DisableObject() {
    bindCall("DisableObjects", [this] { DisableObjects(); });
}

void DisableObject::DisableObjects() { gameObject().setActive(false); }

}  // namespace sl
