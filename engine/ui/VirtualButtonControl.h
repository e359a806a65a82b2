#pragma once
// An on-screen control of the virtual input layer: while a pointer holds its object, the virtual
// button `buttonName` is held and the virtual axis `axisName` (if set) reads `axisValue`; on release
// the button is released and the axis goes back to 0. Either name may be empty. The names are
// registered with the input system on first use (engine/input/Input.h), so the game reads them with
// buttonHeld / buttonPressed / axis like any other input. Put it on an object with a Graphic that
// takes pointers (an Image); it can share the object with a Button.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace sl {

class VirtualAxis;
class VirtualButton;

class VirtualButtonControl : public Component, public PointerHandler {
public:
    VirtualButtonControl() = default;
    explicit VirtualButtonControl(std::string button, std::string axis = {}, float axisWhileHeld = 1)
        : buttonName(std::move(button)), axisName(std::move(axis)), axisValue(axisWhileHeld) {}

    std::string buttonName;
    std::string axisName;
    float axisValue = 1;

    bool held() const { return pointer_ != kNone; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override { releaseControls(); }

private:
    static constexpr int kNone = -1000;
    bool resolve();
    void releaseControls();
    VirtualButton* button_ = nullptr;
    VirtualAxis* axis_ = nullptr;
    std::string resolvedButton_, resolvedAxis_;
    int pointer_ = kNone;
};

}  // namespace sl
