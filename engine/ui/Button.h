#pragma once
// A button: runs its click handlers when a pointer that pressed it is released over it, while it is
// interactable. A press that slides off before release is no click; a disabled button ignores
// presses (and blocks what is under it). Put it on an object with an Image (what is pressed and
// tinted); its caption is usually a Text child.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace sl {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Clicks the button as a player would (tests, the script runner): false, and nothing runs, when it
    // is not interactable or not active.
    bool click();

protected:
    void released(const PointerEvent& e) override;
};

}  // namespace sl
