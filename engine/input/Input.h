#pragma once
// Input: the virtual input layer, device input and the current touches.
//
// InputSystem is an engine system (add it with engine.addSystem, BEFORE the UI system, which reads
// its touches and mouse in the same input stage). Everything fed to it (by the application host's
// event bridge, engine/app/detail/SdlEventBridge.h, or by the inject* calls below, which tests and
// the script runner use) is queued and turned into this frame's state at its input stage; the state then
// holds for the whole frame.
//
// Screen positions are pixels of the drawable, origin at the bottom left, y up (dragging up gives
// a positive y delta).
//
// Three ways to read:
// - The virtual layer, by name: axis(), buttonHeld/Pressed/Released(). A name combines the on-screen
//   control registered under it (registerAxis / registerButton; a stick, a button widget) with the
//   device controls bound to it (InputBindings.h). An axis reads whichever source is further from 0;
//   a button is held while either source holds it, and is pressed this frame when either source went
//   down since the last frame.
// - Direct device input: keys by name (keyHeld("space")), mouse buttons, mouse position, the scroll
//   axis, and direct buttons (directButtonHeld("Fire2")): bound names read from the devices only,
//   never from on-screen controls.
// - The current touches, sorted by finger id (Touch.h). The mouse's left button emulates one touch
//   while mouseEmulatesTouch is set.
// Built-in device axes read through axis(): "Mouse X" and "Mouse Y" (mouse movement this frame, one
// unit per 10 pixels, y up) and "Mouse ScrollWheel" (wheel notches this frame, positive away from
// the player); a control registered under one of these names counts beside the mouse (whichever
// is further from 0), so a play script can turn the wheel.
//
// Reading a name nobody registered or bound logs one warning naming it and reads 0 / false.
#include "engine/core/EngineSystem.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputBindings.h"
#include "engine/input/Keys.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualInput.h"
#include "engine/input/detail/DeviceControl.h"
#include "engine/input/detail/TouchTracker.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sl {

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(InputBindings bindings = {});
    ~InputSystem() override;

    // ---- The virtual layer -------------------------------------------------------------------
    // The axis of this name, created if it does not exist yet (a second stick with the same name
    // shares it). The reference stays valid for the input system's life.
    VirtualAxis& registerAxis(std::string_view name);
    VirtualAxis* findAxis(std::string_view name);  // nullptr if no on-screen axis has this name
    VirtualButton& registerButton(std::string_view name);
    VirtualButton* findButton(std::string_view name);

    float axis(std::string_view name) const;
    bool buttonHeld(std::string_view name) const;
    bool buttonPressed(std::string_view name) const;   // went down since the last frame
    bool buttonReleased(std::string_view name) const;  // went up since the last frame

    // ---- Direct device input -----------------------------------------------------------------
    bool keyHeld(std::string_view key) const;
    bool keyPressed(std::string_view key) const;
    bool keyReleased(std::string_view key) const;
    bool keyHeld(KeyCode key) const;
    bool keyPressed(KeyCode key) const;

    bool directButtonHeld(std::string_view name) const;
    bool directButtonPressed(std::string_view name) const;
    bool directButtonReleased(std::string_view name) const;

    // Mouse buttons: 0 left, 1 right, 2 middle.
    bool mouseButtonHeld(int button) const;
    bool mouseButtonPressed(int button) const;
    bool mouseButtonReleased(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    // Where the button was when it last went down (the press of this frame, if any).
    Vector2 mousePressPosition(int button) const;
    float scrollDelta() const { return scrollThisFrame_; }
    // True in the frame the buttons were let go by injectReleaseAll (focus loss), not by the player.
    bool mouseReleaseCanceled() const { return mouseCancelFrame_ == clock_.frame; }
    bool mousePresent() const { return mousePresent_; }
    // Raw mouse motion this frame in pixels (y up), also while the pointer is captured, when the
    // position stands still.
    Vector2 mouseMotion() const { return mouseMotion_; }

    // Pointer capture (desktop mouse look): while captured the window hides the cursor and keeps
    // the mouse inside, the mouse neither moves its position nor emulates a touch, and the UI
    // ignores its buttons; only mouseMotion() and the buttons themselves read it. Letting go of
    // everything (focus loss) ends the capture. The window's event bridge applies the request.
    void setPointerCaptured(bool captured);
    bool pointerCaptured() const { return pointerCaptured_; }

    const std::vector<Touch>& touches() const { return touches_.touches(); }
    int touchCount() const { return static_cast<int>(touches_.touches().size()); }
    const Touch* touch(int index) const;  // nullptr when out of range
    bool mouseEmulatesTouch = true;

    bool gamepadConnected() const { return gamepadConnected_; }
    float gamepadAxis(GamepadAxis axis) const;  // after the dead zone
    bool gamepadButtonHeld(GamepadButton button) const;
    float gamepadDeadZone = 0.2f;  // stick and trigger values below this read 0; the rest is rescaled

    // ---- Feeding (queued; applied at the next input stage) -----------------------------------
    void injectKey(std::string_view key, bool down);  // unknown names log an error
    void injectKey(KeyCode key, bool down);
    void injectMouseMove(Vector2 position);
    void injectMouseMotion(Vector2 delta);  // raw movement in pixels, y up (see mouseMotion)
    void injectMouseButton(int button, bool down);  // at the current mouse position
    void injectScroll(float notches);
    // Fingers, told apart by the caller's `finger` key (any number, e.g. the platform's finger id).
    void injectTouchBegin(std::int64_t finger, Vector2 position);
    void injectTouchMove(std::int64_t finger, Vector2 position);
    void injectTouchEnd(std::int64_t finger, Vector2 position);
    void injectTouchCancel(std::int64_t finger);
    void injectGamepadConnected(bool connected);
    void injectGamepadButton(GamepadButton button, bool down);
    void injectGamepadAxis(GamepadAxis axis, float value);  // sticks -1 .. 1 (up, right positive), triggers 0 .. 1
    // Lets go of every key, button and finger (the window lost focus: nothing stays stuck down).
    void injectReleaseAll();

    // ---- Bindings ----------------------------------------------------------------------------
    // Replaces the bindings; control names that do not parse are logged and skipped.
    void setBindings(InputBindings bindings);
    const InputBindings& bindings() const { return bindings_; }

    // Size of the drawable in pixels (the event bridge keeps it current; touches and the mouse are
    // converted with it). 1280 x 720 until told otherwise.
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Number of input stages run so far.
    int inputFrame() const { return clock_.frame; }
    // True from this system's input stage to the end of the frame (the UI checks that it runs after).
    bool frameStateReady() const { return clock_.inFrame; }

    void onInput(Engine& engine) override;
    void onEndOfFrame(Engine& engine) override;
    void onSceneUnloaded(Engine& engine) override;  // on-screen controls go back to 0 / released

private:
    struct Switch {
        bool held = false;
        int downStamp = -1, upStamp = -1;
        void set(bool down, int stamp);
    };
    struct AxisEntry {
        std::string name;
        std::unique_ptr<VirtualAxis> control;  // on-screen source, if registered
        std::vector<detail::DeviceControl> positive, negative;
        bool bound = false;
    };
    struct ButtonEntry {
        std::string name;
        std::unique_ptr<VirtualButton> control;
        std::vector<detail::DeviceControl> device;
        bool bound = false;
    };
    struct DeviceEvent {
        enum class Type : std::uint8_t {
            Key,
            MouseMove,
            MouseMotion,
            MouseButton,
            Scroll,
            TouchBegin,
            TouchMove,
            TouchEnd,
            TouchCancel,
            PadConnected,
            PadButton,
            PadAxis,
            ReleaseAll
        };
        Type type = Type::Key;
        int code = 0;
        bool down = false;
        float value = 0;
        Vector2 position;
        std::int64_t finger = 0;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    void apply(const DeviceEvent& e);
    void releaseEverything();
    AxisEntry& axisEntry(std::string_view name);
    ButtonEntry& buttonEntry(std::string_view name);
    const AxisEntry* findAxisEntry(std::string_view name) const;
    // The mouse's own axes ("Mouse X", "Mouse Y", "Mouse ScrollWheel"), or nothing for other names.
    std::optional<float> mouseAxis(std::string_view name) const;
    const ButtonEntry* findButtonEntry(std::string_view name) const;
    float controlValue(const detail::DeviceControl& c) const;
    bool controlPressed(const detail::DeviceControl& c) const;
    bool controlReleased(const detail::DeviceControl& c) const;
    bool deviceHeld(const ButtonEntry& e) const;
    bool devicePressed(const ButtonEntry& e) const;
    bool deviceReleased(const ButtonEntry& e) const;
    float deadZoned(float raw) const;
    void setPadAxis(int axis, float value);
    void warnUnknown(std::string_view kind, std::string_view name) const;

    detail::InputClock clock_;
    InputBindings bindings_;
    NameIndex axisIndex_, buttonIndex_;
    std::vector<AxisEntry> axes_;
    std::vector<ButtonEntry> buttons_;

    std::vector<DeviceEvent> queue_;
    std::vector<Switch> keys_;
    std::array<Switch, detail::kMouseButtonCount> mouseButtons_{};
    std::array<Vector2, detail::kMouseButtonCount> mousePressPositions_{};
    Vector2 mousePosition_, mouseLastFrame_, mouseDelta_;
    Vector2 motionPending_, mouseMotion_;
    bool pointerCaptured_ = false;
    bool mousePresent_ = false;
    bool mouseTouchActive_ = false;
    int mouseCancelFrame_ = -1;
    float scrollPending_ = 0, scrollThisFrame_ = 0;

    bool gamepadConnected_ = false;
    std::array<Switch, static_cast<int>(GamepadButton::Count)> padButtons_{};
    std::array<float, static_cast<int>(GamepadAxis::Count)> padAxes_{};  // raw
    std::array<Switch, static_cast<int>(GamepadAxis::Count)> padAxisPositive_{}, padAxisNegative_{};

    detail::TouchTracker touches_;
    int screenWidth_ = 1280, screenHeight_ = 720;
    mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace sl
