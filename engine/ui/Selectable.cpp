/*
 * Tracks which pointer holds a widget and tints its graphic to match. onPointerDown() claims the
 * press and onPointerUp() from the same pointer frees it. Both update the state and tint before
 * calling pressed() or released(), so those hooks see the new state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace sl {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // The press is dropped silently: the later pointer up no longer matches, so released() is not
    // called for it.
    if (!on) pressedBy_ = kNotPressed;
    refreshTint();
}

void Selectable::setColors(const ColorTints& tints) {
    colors_ = tints;
    refreshTint();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // Resets the old graphic, which would otherwise keep its last tint.
    if (Graphic* old = targetGraphic(); old && old != graphic) old->setStateTint(UiColor::white());
    target_ = graphic;
    refreshTint();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return getComponent<Graphic>();
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!interactable_)
        g->setStateTint(colors_.disabled);
    else if (isPressed())
        g->setStateTint(colors_.pressed);
    else
        g->setStateTint(colors_.normal);
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (!interactable_ || isPressed()) return;  // a second finger on a held widget changes nothing
    pressedBy_ = e.pointerId;
    refreshTint();
    pressed(e);
}

void Selectable::onPointerUp(const PointerEvent& e) {
    if (e.pointerId != pressedBy_) return;
    pressedBy_ = kNotPressed;
    refreshTint();
    released(e);
}

void Selectable::onDisable() {
    pressedBy_ = kNotPressed;
    refreshTint();
}

}  // namespace sl
