/*
 * Runs a button's handlers: an uncanceled release inside its rectangle goes through click(), which
 * refuses unless the button is interactable, active and enabled.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include "engine/ui/RectTransform.h"

namespace sl {

bool Button::click() {
    if (!interactable() || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

void Button::released(const PointerEvent& e) {
    if (e.canceled) return;
    const RectTransform* rt = getComponent<RectTransform>();
    if (rt && rt->containsScreenPoint(e.position)) click();
}

}  // namespace sl
