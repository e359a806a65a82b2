/*
 * Finds the soldier's Health on the first frame and sends the return to the pool through it.
 */
#include "game/ai/ZarnAI_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "game/combat/Health.h"

namespace sl {

void ZarnAI_Manager::onFirstFrame() { health_ = getComponent<Health>(); }

void ZarnAI_Manager::DestroyOffline() {
    // Before the first frame the handle is empty, so Health is looked up here; with none, nothing
    // happens.
    if (Health* h = health_ ? health_.get() : getComponent<Health>()) h->Respawn();
}

void ZarnAI_Manager::describeState(StateOut& out) const {
    out.add("TemporaryAI", TemporaryAI);
    out.add("VisibleDistance", VisibleDistance);
}

}  // namespace sl
