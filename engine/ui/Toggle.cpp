/*
 * Holds a switch's state and keeps the checkmark's enabled flag in step with it. A release over
 * the rectangle flips it through setIsOn, which updates state and checkmark before the handlers
 * run.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sl {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckmark();
}

void Toggle::setCheckmark(Graphic* graphic) {
    checkmark_ = graphic;
    showCheckmark();
}

void Toggle::showCheckmark() {
    if (Graphic* g = checkmark_.get()) g->setEnabled(isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showCheckmark();
}

void Toggle::released(const PointerEvent& e) {
    // A canceled press, or a toggle no longer interactable at release, leaves the state unchanged.
    if (e.canceled || !interactable()) return;
    const RectTransform* rt = getComponent<RectTransform>();
    if (rt && rt->containsScreenPoint(e.position)) setIsOn(!isOn_);
}

}  // namespace sl
