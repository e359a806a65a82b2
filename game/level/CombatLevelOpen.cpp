/*
 * The trigger callbacks only record whether the player is inside, and onUpdate passes that flag to
 * the animator. Because stay sets it repeatedly, a flag cleared while the player remains inside
 * comes back.
 */
#include "game/level/CombatLevelOpen.h"
#include "engine/core/StateOut.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace sl {

void CombatLevelOpen::onUpdate() {
    if (Animator* a = GateAnim.get()) a->setBool("Open", GateOpen);
}

void CombatLevelOpen::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Player")) GateOpen = true;
}

void CombatLevelOpen::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) GateOpen = false;
}

void CombatLevelOpen::describeState(StateOut& out) const { out.add("GateOpen", GateOpen); }

}  // namespace sl
