#pragma once
// The shared part of the widgets a player presses (Button, Slider, Toggle): the interactable flag,
// the pressed state and the tints.
//
// The widget tints its target graphic (by default the Graphic on its own object): normal while idle,
// pressed while a pointer holds it, disabled while not interactable. The tint multiplies the
// graphic's own colour. A widget that is not interactable ignores presses but still takes them, so
// nothing under it reacts either.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiTypes.h"

namespace sl {

class Graphic;

struct ColorTints {
    UiColor normal = UiColor::white();
    UiColor pressed = UiColor::bytes(200, 200, 200);
    UiColor disabled = UiColor::bytes(200, 200, 200, 128);
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    const ColorTints& colors() const { return colors_; }
    void setColors(const ColorTints& tints);
    // The graphic to tint; empty means the Graphic on this object.
    void setTargetGraphic(Graphic* graphic);
    Graphic* targetGraphic() const;

    bool isPressed() const { return pressedBy_ != kNotPressed; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onEnable() override { refreshTint(); }
    void onDisable() override;

protected:
    // Called when a pointer presses / releases the interactable widget (after the state changed).
    virtual void pressed(const PointerEvent&) {}
    virtual void released(const PointerEvent&) {}
    int pressingPointer() const { return pressedBy_; }
    void refreshTint();

private:
    static constexpr int kNotPressed = -1000;
    bool interactable_ = true;
    ColorTints colors_;
    Ref<Graphic> target_;
    int pressedBy_ = kNotPressed;
};

}  // namespace sl
