/*
 * Compares the hint's active flag with the stick's held state on each update and switches it only
 * when they disagree.
 */
#include "game/camera/StickHint.h"

#include "engine/core/GameObject.h"
#include "game/camera/Joystick.h"

namespace sl {

void StickHint::onUpdate() {
    const Joystick* stick = m_Joystick.get();
    GameObject* hint = m_Hint.get();
    if (!stick || !hint) return;
    const bool shown = !stick->held();
    if (hint->activeSelf() != shown) hint->setActive(shown);
}

}  // namespace sl
