/*
 * Each frame of a climb snaps the character to the ladder's x, z and rotation, until a trigger
 * volume or death clears the climbing flag.
 */
#include "game/player/LadderControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "game/combat/Health.h"

#include <string>

namespace sl {

void LadderControl::onFirstFrame() {
    anim = gameObject().getComponentInChildren<Animator>();
    health_ = getComponent<Health>();
}

void LadderControl::onUpdate() {
    if (const Health* health = health_.get(); health && !health->alive) {
        isClimbing = false;
        return;
    }
    if (!isClimbing) return;
    const GameObject* line = LadderPos.get();
    if (!line) return;  // the ladder is gone: stay where the climb left off
    const Vector3 at = line->transform().position();
    // Height stays the character's own, or the climb's rise would be undone: a ladder at (4, 0, 7)
    // and a climber at height 2.3 give (4, 2.3, 7).
    transform().setPositionAndRotation({at.x, transform().position().y, at.z}, line->transform().rotation());
}

void LadderControl::describeState(StateOut& out) const {
    out.add("isClimbing", isClimbing);
    const GameObject* line = LadderPos.get();
    out.add("LadderPos", line ? line->name() : std::string());
}

}  // namespace sl
