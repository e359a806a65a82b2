#pragma once
// The on-screen movement stick: a round background with a handle inside it. While a finger holds
// and drags it, the finger's offset from the background's centre becomes an input of -1 .. 1 on
// each axis, the handle shows it, and the two values are written to the virtual axes the player
// reads ("Horizontal" and "Vertical" unless renamed). Lifting the finger puts both back to 0.
//
// The stick's own rectangle (with a graphic that takes pointers, even a transparent one) is where
// a finger may press; the background and the handle are children that show the stick. Variants
// (FixedJoystick, FloatingJoystick, DynamicJoystick, VariableJoystick) differ in where the
// background sits and whether it follows the finger.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace sl {

class Canvas;
class RectTransform;
class VirtualAxis;

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public Component, public PointerHandler {
    static constexpr int kNoPointer = -1000;

public:
    float handleRange = 1;  // how far the handle travels, as a fraction of the radius (kept positive)
    float deadZone = 0;     // input magnitude at or below which the input is 0 (kept positive)
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false, snapY = false;  // snap a value to -1, 0 or 1
    Ref<RectTransform> background;
    Ref<RectTransform> handle;  // a child of the background
    Ref<RectTransform> baseRect;  // the stick's own rectangle (first frame)
    Ref<Canvas> canvas;           // the enclosing canvas (first frame)
    Vector2 input;
    VirtualAxis* m_HorizontalVirtualAxis = nullptr;
    VirtualAxis* m_VerticalVirtualAxis = nullptr;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    float Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
    float Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    float HandleRange() const { return handleRange; }
    void setHandleRange(float v) { handleRange = std::abs(v); }
    float DeadZone() const { return deadZone; }
    void setDeadZone(float v) { deadZone = std::abs(v); }

    bool held() const { return pointer_ != kNoPointer; }  // a finger holds the stick

    void onFirstFrame() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;
    void describeState(StateOut& out) const override;

protected:
    // Decides the input from its magnitude and direction (radius in canvas units).
    virtual void HandleInput(float magnitude, Vector2 normalised, Vector2 radius);
    // A screen point as an anchored position of the background inside the stick's rectangle.
    Vector2 ScreenPointToAnchoredPosition(Vector2 screenPosition) const;
    void showBackground(bool shown);
    // Puts the background under this screen point and shows it (the floating sticks' press).
    void showBackgroundAt(Vector2 screenPosition);
    // Moves the background along with a finger that drags past `threshold` (the dynamic sticks).
    void followFinger(float magnitude, Vector2 normalised, Vector2 radius, float threshold);
    // Whether this pointer is the one holding the stick (the first finger down drives it).
    bool holds(const PointerEvent& e) const { return pointer_ == e.pointerId; }
    bool ready() const { return canvas_ready_; }

private:
    float SnapFloat(float value, AxisOptions snapAxis) const;
    void FormatInput();
    void writeAxes();

    int pointer_ = kNoPointer;
    bool canvas_ready_ = false;
};

}  // namespace sl
