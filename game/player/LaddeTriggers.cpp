/*
 * Starts and ends a climb by writing to the LadderControl of the character whose hit box touches
 * the volume. Contacts arrive with physics steps while presses belong to frames, so the update and
 * step callbacks together carry a press over to a later contact.
 */
#include "game/player/LaddeTriggers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"
#include "game/player/LadderControl.h"

#include <string>

namespace sl {

void LaddeTriggers::onFirstFrame() { input_ = engine().system<InputSystem>(); }

// The LadderControl of the character whose hit box this collider is, if it has one.
LadderControl* LaddeTriggers::climberOf(Collider& other) {
    // Hit boxes may sit on child objects, so the path runs from the mark to its Health and on to
    // that object; a gap anywhere gives null.
    const Hitmark* mark = other.gameObject().getComponent<Hitmark>();
    const Health* owner = mark ? mark->HealthScript.get() : nullptr;
    return owner ? owner->gameObject().getComponent<LadderControl>() : nullptr;
}

void LaddeTriggers::onFixedStep() { steppedThisFrame_ = true; }

void LaddeTriggers::onUpdate() {
    // A press in a frame that already stepped is left out, or the next step would count it twice.
    // The value lasts until the next update overwrites it.
    pendingPress_ = input_ && input_->buttonPressed("Interact") && !steppedThisFrame_;
    steppedThisFrame_ = false;
}

bool LaddeTriggers::interactPressed() const {
    // Its keys and pad button, and the on-screen control that presses it, so a touch screen climbs too.
    return pendingPress_ || (input_ && input_->buttonPressed("Interact"));
}

void LaddeTriggers::onTriggerStay(Collider& other) {
    if (!Starter || !interactPressed()) return;
    LadderControl* climber = climberOf(other);
    if (!climber) return;
    climber->LadderPos = LadderPos;
    climber->isClimbing = true;
    if (Animator* a = climber->anim.get()) a->setTrigger("LadderStart");
}

void LaddeTriggers::onTriggerEnter(Collider& other) {
    if (Starter) return;
    LadderControl* climber = climberOf(other);
    // Someone who merely walks into the top volume is not climbing, so no exit animation is
    // triggered.
    if (!climber || !climber->isClimbing) return;
    climber->isClimbing = false;
    if (Animator* a = climber->anim.get()) a->setTrigger("LadderExit");
    climber->LadderPos.reset();
}

void LaddeTriggers::describeState(StateOut& out) const {
    out.add("Starter", Starter);
    const GameObject* line = LadderPos.get();
    out.add("LadderPos", line ? line->name() : std::string());
}

}  // namespace sl
