#pragma once
// The virtual input layer's named controls, driven by on-screen widgets (a stick writes an axis,
// a button presses a button). InputSystem owns them: register one by name, keep the pointer (it
// stays valid for the input system's life), and update it. Reading goes through InputSystem, which
// combines a virtual control with the device bindings of the same name (see Input.h).
#include <string>

namespace sl {

namespace detail {
// Frame stamps shared by every control of one input system: a change made during a frame counts
// for that frame; a change made between frames counts for the next one.
struct InputClock {
    int frame = 0;         // number of input stages run so far
    bool inFrame = false;  // between the input stage and the end of the frame
    int stampNow() const { return inFrame ? frame : frame + 1; }
};
}  // namespace detail

class VirtualAxis {
public:
    VirtualAxis(std::string name, const detail::InputClock& clock) : name_(std::move(name)), clock_(&clock) {}
    const std::string& name() const { return name_; }
    // Sets the value (no range is imposed; sticks write -1 .. 1). Stays until updated again.
    void update(float value) { value_ = value; }
    float value() const { return value_; }

private:
    std::string name_;
    const detail::InputClock* clock_;
    float value_ = 0;
};

class VirtualButton {
public:
    VirtualButton(std::string name, const detail::InputClock& clock) : name_(std::move(name)), clock_(&clock) {}
    const std::string& name() const { return name_; }
    // Press and release are idempotent: pressing a held button changes nothing.
    void press();
    void release();
    bool held() const { return held_; }
    bool pressedThisFrame() const { return downStamp_ == clock_->frame; }
    bool releasedThisFrame() const { return upStamp_ == clock_->frame; }

private:
    std::string name_;
    const detail::InputClock* clock_;
    bool held_ = false;
    int downStamp_ = -1;
    int upStamp_ = -1;
};

}  // namespace sl
