#pragma once
// An on/off switch: a click flips isOn and runs the value-changed handlers with the new state. The
// checkmark graphic is shown while on (its enabled flag follows isOn).
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace sl {

class Graphic;

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Runs the handlers when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void setCheckmark(Graphic* graphic);
    Graphic* checkmark() const { return checkmark_.get(); }

    void onEnable() override;

protected:
    void released(const PointerEvent& e) override;

private:
    void showCheckmark();
    bool isOn_ = true;
    Ref<Graphic> checkmark_;
};

}  // namespace sl
