// The input system's entries, bindings and device controls, and its input stage.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputLimits.h"

#include <algorithm>
#include <cmath>

namespace sl {

using detail::DeviceControl;
using detail::kAnalogButtonThreshold;
using detail::kMouseTouchSource;
using detail::kTypicalEventsPerFrame;

// Returns early when the state does not change, so a repeated down event keeps the stamp of the
// first one. A down and an up applied in the same frame stamp both fields with that frame, so a
// quick tap still reads as pressed and as released.
void InputSystem::Switch::set(bool down, int stamp) {
    if (down == held) return;
    held = down;
    (down ? downStamp : upStamp) = stamp;
}

InputSystem::InputSystem(InputBindings bindings) {
    // One switch per key code must exist before any event is applied, because apply() indexes
    // keys_ by the event's code without checking it.
    keys_.resize(static_cast<std::size_t>(keys::count()));
    queue_.reserve(kTypicalEventsPerFrame);
    setBindings(std::move(bindings));
}

InputSystem::~InputSystem() = default;

// ---------------------------------------------------------------------------------------------
// Entries of the virtual layer.
InputSystem::AxisEntry& InputSystem::axisEntry(std::string_view name) {
    // The index stores positions in axes_, not pointers, since push_back may move the entries. For
    // the same reason the returned reference holds only until the next new entry is added.
    if (auto it = axisIndex_.find(name); it != axisIndex_.end()) return axes_[static_cast<std::size_t>(it->second)];
    axisIndex_.emplace(std::string(name), static_cast<int>(axes_.size()));
    axes_.push_back(AxisEntry{std::string(name), nullptr, {}, {}, false});
    return axes_.back();
}

InputSystem::ButtonEntry& InputSystem::buttonEntry(std::string_view name) {
    if (auto it = buttonIndex_.find(name); it != buttonIndex_.end())
        return buttons_[static_cast<std::size_t>(it->second)];
    // The position is taken before the push, so it equals the new entry's place: with three
    // entries present, the new one gets 3.
    buttonIndex_.emplace(std::string(name), static_cast<int>(buttons_.size()));
    buttons_.push_back(ButtonEntry{std::string(name), nullptr, {}, false});
    return buttons_.back();
}

const InputSystem::AxisEntry* InputSystem::findAxisEntry(std::string_view name) const {
    auto it = axisIndex_.find(name);
    return it == axisIndex_.end() ? nullptr : &axes_[static_cast<std::size_t>(it->second)];
}

const InputSystem::ButtonEntry* InputSystem::findButtonEntry(std::string_view name) const {
    auto it = buttonIndex_.find(name);
    return it == buttonIndex_.end() ? nullptr : &buttons_[static_cast<std::size_t>(it->second)];
}

// Works for a name that bindings already created as well as for a new one, and registering twice
// gives back the same control. The control lives on the heap, so its address survives growth of
// axes_, and it reads the frame through the clock_ passed here.
VirtualAxis& InputSystem::registerAxis(std::string_view name) {
    AxisEntry& e = axisEntry(name);
    if (!e.control) e.control = std::make_unique<VirtualAxis>(std::string(name), clock_);
    return *e.control;
}

// Null has two causes: the name has no entry, or its entry came from bindings alone and no virtual
// control was registered for it.
VirtualAxis* InputSystem::findAxis(std::string_view name) {
    auto it = axisIndex_.find(name);
    return it == axisIndex_.end() ? nullptr : axes_[static_cast<std::size_t>(it->second)].control.get();
}

VirtualButton& InputSystem::registerButton(std::string_view name) {
    ButtonEntry& e = buttonEntry(name);
    if (!e.control) e.control = std::make_unique<VirtualButton>(std::string(name), clock_);
    return *e.control;
}

VirtualButton* InputSystem::findButton(std::string_view name) {
    auto it = buttonIndex_.find(name);
    return it == buttonIndex_.end() ? nullptr : buttons_[static_cast<std::size_t>(it->second)].control.get();
}

// Entries are emptied in place and not erased. That keeps the positions in the indexes valid and
// leaves registered virtual controls, with their current state, untouched by a rebind.
void InputSystem::setBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    for (AxisEntry& e : axes_) {
        e.positive.clear();
        e.negative.clear();
        e.bound = false;
    }
    for (ButtonEntry& e : buttons_) {
        e.device.clear();
        e.bound = false;
    }
    auto compile = [](const std::vector<std::string>& names, std::string_view entry, std::vector<DeviceControl>& out) {
        for (const std::string& n : names) {
            DeviceControl c = detail::parseDeviceControl(n);
            // A bad name costs only that one control; the rest of the entry still binds.
            if (c.kind == DeviceControl::Kind::None)
                Log::error("input bindings: {}: unknown control '{}' skipped", entry, n);
            else
                out.push_back(c);
        }
    };
    for (const auto& [name, axis] : bindings_.axes) {
        AxisEntry& e = axisEntry(name);
        compile(axis.positive, name, e.positive);
        compile(axis.negative, name, e.negative);
        // Set even when every name was skipped, so an entry the bindings mention counts as bound
        // with no working control.
        e.bound = true;
    }
    for (const auto& [name, controls] : bindings_.buttons) {
        ButtonEntry& e = buttonEntry(name);
        compile(controls, name, e.device);
        e.bound = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Device controls.
float InputSystem::deadZoned(float raw) const {
    // Rescales what lies outside the dead zone so the value starts from 0 at its edge and does not
    // jump. With a dead zone of 0.2, a raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
    const float m = std::fabs(raw);
    if (m <= gamepadDeadZone) return 0;
    // The lower bound on the divisor covers a dead zone of 1 or close to it, and the cap keeps the
    // result within -1 .. 1.
    const float scaled = std::min(1.0f, (m - gamepadDeadZone) / std::max(1e-6f, 1.0f - gamepadDeadZone));
    return raw < 0 ? -scaled : scaled;
}

// Switches read as 0 or 1. Only a whole gamepad axis can give a negative value.
float InputSystem::controlValue(const DeviceControl& c) const {
    switch (c.kind) {
        case DeviceControl::Kind::Key:
            return keys_[c.index].held ? 1.0f : 0.0f;
        case DeviceControl::Kind::MouseButton:
            return mouseButtons_[c.index].held ? 1.0f : 0.0f;
        case DeviceControl::Kind::GamepadButton:
            return padButtons_[c.index].held ? 1.0f : 0.0f;
        case DeviceControl::Kind::GamepadAxis: {
            if (!gamepadConnected_) return 0;
            const float v = deadZoned(padAxes_[c.index]);
            // A half reads 0 .. 1 in its own direction and 0 in the other: at v = -0.7 the
            // negative half gives 0.7 and the positive half 0.
            if (c.half > 0) return std::max(0.0f, v);
            if (c.half < 0) return std::max(0.0f, -v);
            return v;
        }
        case DeviceControl::Kind::None:
            break;
    }
    return 0;
}

// Compares stamps with the current frame, not held states, so a control that went down and up
// again within one frame is still seen.
bool InputSystem::controlPressed(const DeviceControl& c) const {
    const int f = clock_.frame;
    switch (c.kind) {
        case DeviceControl::Kind::Key:
            return keys_[c.index].downStamp == f;
        case DeviceControl::Kind::MouseButton:
            return mouseButtons_[c.index].downStamp == f;
        case DeviceControl::Kind::GamepadButton:
            return padButtons_[c.index].downStamp == f;
        case DeviceControl::Kind::GamepadAxis:
            // A whole axis used as a button goes down when pushed past the threshold either way.
            return (c.half >= 0 && padAxisPositive_[c.index].downStamp == f) ||
                   (c.half <= 0 && padAxisNegative_[c.index].downStamp == f);
        case DeviceControl::Kind::None:
            break;
    }
    return false;
}

// Mirrors controlPressed() with the up stamps. For a whole axis, leaving either side counts, so a
// swing from one end to the other is a release and a press in the same frame.
bool InputSystem::controlReleased(const DeviceControl& c) const {
    const int f = clock_.frame;
    switch (c.kind) {
        case DeviceControl::Kind::Key:
            return keys_[c.index].upStamp == f;
        case DeviceControl::Kind::MouseButton:
            return mouseButtons_[c.index].upStamp == f;
        case DeviceControl::Kind::GamepadButton:
            return padButtons_[c.index].upStamp == f;
        case DeviceControl::Kind::GamepadAxis:
            return (c.half >= 0 && padAxisPositive_[c.index].upStamp == f) ||
                   (c.half <= 0 && padAxisNegative_[c.index].upStamp == f);
        case DeviceControl::Kind::None:
            break;
    }
    return false;
}

// The absolute value lets a whole axis hold the button when pushed in its negative direction too.
bool InputSystem::deviceHeld(const ButtonEntry& e) const {
    for (const DeviceControl& c : e.device)
        if (std::fabs(controlValue(c)) > kAnalogButtonThreshold) return true;
    return false;
}

// One control going down is enough, even while another control already holds the entry.
bool InputSystem::devicePressed(const ButtonEntry& e) const {
    for (const DeviceControl& c : e.device)
        if (controlPressed(c)) return true;
    return false;
}

bool InputSystem::deviceReleased(const ButtonEntry& e) const {
    // Released only once no control of the entry holds it any more.
    if (deviceHeld(e)) return false;
    // Nothing holds the entry at this point, so a single up stamp from this frame settles it. With
    // two keys bound, letting go of the first while the second stays down reports nothing.
    for (const DeviceControl& c : e.device)
        if (controlReleased(c)) return true;
    return false;
}

void InputSystem::warnUnknown(std::string_view kind, std::string_view name) const {
    // Each name is reported once, since reads usually repeat every frame. The set does not record
    // the kind, so a name reported as an axis is not reported again as a button.
    if (reportedUnknown_.contains(name)) return;
    reportedUnknown_.emplace(name);
    Log::warn("input: no {} named '{}' is bound or registered; it reads as idle", kind, name);
}

// ---------------------------------------------------------------------------------------------
// The input stage.
void InputSystem::setPadAxis(int axis, float value) {
    const std::size_t i = static_cast<std::size_t>(axis);
    padAxes_[i] = value;
    const int f = clock_.frame;
    // The two switches give the axis press and release stamps like a button's, one per direction.
    // A jump from 0.6 to -0.6 releases the positive one and presses the negative one in the same
    // frame; at 0.5 exactly neither is down.
    padAxisPositive_[i].set(value > kAnalogButtonThreshold, f);
    padAxisNegative_[i].set(value < -kAnalogButtonThreshold, f);
}

// Goes through the same setters as real events, so whatever was held gets an up stamp for this
// frame and readers see an ordinary release.
void InputSystem::releaseEverything() {
    const int f = clock_.frame;
    for (Switch& k : keys_) k.set(false, f);
    for (Switch& b : mouseButtons_) {
        // Must come before set(), which clears held. The frame is noted only if a button was
        // really down.
        if (b.held) mouseCancelFrame_ = f;
        b.set(false, f);
    }
    for (Switch& b : padButtons_) b.set(false, f);
    for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) setPadAxis(a, 0);
    // Ends the touches as canceled, including the one the mouse emulates, which is why the mouse's
    // flag is dropped right after.
    touches_.endAll(true, f);
    mouseTouchActive_ = false;
    pointerCaptured_ = false;
}

// Runs only from onInput(), after the clock has advanced, so every stamp made here belongs to the
// frame being built. Events are applied in queue order.
void InputSystem::apply(const DeviceEvent& e) {
    const int f = clock_.frame;
    using T = DeviceEvent::Type;
    switch (e.type) {
        case T::Key:
            keys_[static_cast<std::size_t>(e.code)].set(e.down, f);
            break;
        case T::MouseMotion:
            mousePresent_ = true;
            // Several motion events may arrive in one frame, so they add up; onInput() hands over
            // the sum.
            motionPending_ += e.position;
            break;
        case T::MouseMove:
            if (pointerCaptured_) break;  // the position holds still while captured
            if (!mousePresent_) mouseLastFrame_ = e.position;  // the first sighting is no movement
            mousePresent_ = true;
            mousePosition_ = e.position;
            if (mouseTouchActive_) touches_.move(kMouseTouchSource, e.position);
            break;
        case T::MouseButton:
            mousePresent_ = true;
            // Must run before set() marks the button held, or the test would never pass. A
            // repeated down leaves the original press position alone.
            if (e.down && !mouseButtons_[e.code].held) mousePressPositions_[e.code] = mousePosition_;
            mouseButtons_[e.code].set(e.down, f);
            // The touch starts only from button 0 with emulation on and the pointer free. Its end
            // below checks neither setting, so a touch already begun still ends if emulation or
            // capture changes during the press.
            if (e.code == 0 && mouseEmulatesTouch && !pointerCaptured_ && e.down && !mouseTouchActive_) {
                touches_.begin(kMouseTouchSource, mousePosition_, true, f);
                mouseTouchActive_ = true;
            } else if (e.code == 0 && !e.down && mouseTouchActive_) {
                touches_.end(kMouseTouchSource, mousePosition_, false, f);
                mouseTouchActive_ = false;
            }
            break;
        case T::Scroll:
            scrollPending_ += e.value;
            break;
        case T::TouchBegin:
            touches_.begin(e.finger, e.position, false, f);
            break;
        case T::TouchMove:
            touches_.move(e.finger, e.position);
            break;
        case T::TouchEnd:
            touches_.end(e.finger, e.position, false, f);
            break;
        case T::TouchCancel:
            touches_.end(e.finger, Vector2{}, true, f);
            break;
        case T::PadConnected:
            if (!e.down) {
                // A pad that goes away sends no up events of its own here, so its buttons and axes
                // are let go by hand; otherwise they would stay held.
                for (Switch& b : padButtons_) b.set(false, f);
                for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) setPadAxis(a, 0);
            }
            gamepadConnected_ = e.down;
            break;
        case T::PadButton:
            // Input from a pad proves it is there, even if no connect event came first.
            gamepadConnected_ = true;
            padButtons_[static_cast<std::size_t>(e.code)].set(e.down, f);
            break;
        case T::PadAxis:
            gamepadConnected_ = true;
            setPadAxis(e.code, e.value);
            break;
        case T::ReleaseAll:
            releaseEverything();
            break;
    }
}

void InputSystem::onInput(Engine&) {
    // The clock moves first. A virtual button pressed between frames 41 and 42 is stamped 42, and
    // this step makes the clock read 42, so the press shows in the same frame as the queued device
    // events.
    clock_.frame += 1;
    clock_.inFrame = true;
    scrollPending_ = 0;
    motionPending_ = Vector2::zero();
    for (const DeviceEvent& e : queue_) apply(e);
    mouseMotion_ = motionPending_;
    queue_.clear();
    scrollThisFrame_ = scrollPending_;
    // The difference spans the whole frame, however many moves came in: 100 to 104 to 110 gives
    // 10. mouseLastFrame_ must be updated only afterwards.
    mouseDelta_ = mousePosition_ - mouseLastFrame_;
    mouseLastFrame_ = mousePosition_;
    // Comes after all events, so the list shows each finger's final position and phase for the
    // frame.
    touches_.publish(clock_.frame);
}

// From here on, virtual changes are stamped for the next frame, as this one's readers are done.
void InputSystem::onEndOfFrame(Engine&) { clock_.inFrame = false; }

// Virtual controls outlive the scene and keep their last value, so a stick pushed or a button held
// at unload would otherwise stay that way. Device state is left alone.
void InputSystem::onSceneUnloaded(Engine&) {
    for (AxisEntry& e : axes_)
        if (e.control) e.control->update(0);
    for (ButtonEntry& e : buttons_)
        if (e.control) e.control->release();
}

}  // namespace sl
