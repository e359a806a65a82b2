/*
 * Translates SDL events into the input system's inject calls. Pointer and finger events first get
 * a mapping from their window to drawable pixels, which also keeps the input system's screen size
 * current; keys, buttons and axes go through lookups that reject what has no counterpart. Opened
 * controllers sit in one shared list that the added and removed events and closeSdlGamepads all
 * work on. The mouse capture runs the other way, from the input system to SDL.
 */
#include "engine/app/detail/SdlEventBridge.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace sl {
namespace {

// Scan code -> our key code, built once from the platform's key names (ours are the same names
// in lower case).
const std::array<KeyCode, SDL_NUM_SCANCODES>& scancodeTable() {
    // The table is filled on the first call and kept for the rest of the run, so later key events
    // cost one array read.
    static const std::array<KeyCode, SDL_NUM_SCANCODES> table = [] {
        std::array<KeyCode, SDL_NUM_SCANCODES> t;
        t.fill(kNoKey);
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
            std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
            // A scan code without a name keeps kNoKey, which makes forwardSdlEvent report the key
            // as not taken.
            if (name.empty()) continue;
            // The lambda takes unsigned char because std::tolower is undefined for negative
            // values, which a plain char can hold.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            t[static_cast<std::size_t>(sc)] = keys::fromName(name);
        }
        return t;
    }();
    return table;
}

struct PixelMapping {
    float scaleX = 1, scaleY = 1;  // window coordinates -> drawable pixels
    int width = 0, height = 0;     // drawable pixels
};

// The drawable of the event's window when the platform still knows it; otherwise the input
// system's screen size with window coordinates taken as pixels.
PixelMapping mappingFor(InputSystem& input, Uint32 windowId) {
    PixelMapping m{1, 1, input.screenWidth(), input.screenHeight()};
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return m;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetWindowSizeInPixels(window, &dw, &dh);
    // A size of zero would give a division by zero or a scale of zero below, so the fallback
    // mapping is used instead.
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return m;
    // The screen size is corrected before the caller injects its position, so position and size
    // refer to the same drawable.
    if (dw != input.screenWidth() || dh != input.screenHeight()) input.setScreenSize(dw, dh);
    return PixelMapping{static_cast<float>(dw) / static_cast<float>(ww),
                        static_cast<float>(dh) / static_cast<float>(wh), dw, dh};
}

// Scales first and then flips y, because the height is in drawable pixels. With an 800x600 window
// on a 1600x1200 drawable the scale is 2, so the point (100, 50) becomes (200, 1100).
Vector2 windowToPixels(const PixelMapping& m, float x, float y) {
    return {x * m.scaleX, static_cast<float>(m.height) - y * m.scaleY};
}

// Right is 1 and middle is 2 here, while SDL numbers middle before right, so the values cannot be
// passed through. Other buttons give -1, and the caller drops them.
int mouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The down, motion and up events of one finger carry the same two ids, so they yield the same key
// and the input system can follow the touch.
std::int64_t fingerKey(const SDL_TouchFingerEvent& f) {
    // Finger ids are only unique per touch device.
    return static_cast<std::int64_t>(f.fingerId) ^ (static_cast<std::int64_t>(f.touchId) << 20);
}

// Writes the result only when it returns true; on false the caller's variable stays unset and must
// not be read.
bool gamepadButton(Uint8 sdlButton, GamepadButton& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            out = GamepadButton::Guide;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = GamepadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = GamepadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

// Sets the sign even for an unknown axis, but leaves the axis itself unset when it returns false.
// Triggers keep the sign 1.
bool gamepadAxis(Uint8 sdlAxis, GamepadAxis& out, float& sign) {
    sign = 1;
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            out = GamepadAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            out = GamepadAxis::LeftY;
            sign = -1;
            return true;  // the platform's y is down
        case SDL_CONTROLLER_AXIS_RIGHTX:
            out = GamepadAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            out = GamepadAxis::RightY;
            sign = -1;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            out = GamepadAxis::LeftTrigger;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            out = GamepadAxis::RightTrigger;
            return true;
        default:
            return false;
    }
}

// Owns the open handles: a controller is added here when it is opened and leaves the list when it
// is closed.
std::vector<SDL_GameController*>& openControllers() {
    static std::vector<SDL_GameController*> list;
    return list;
}

}  // namespace

bool forwardSdlEvent(InputSystem& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat counts as taken although nothing is injected, since the key is already
            // down.
            if (event.key.repeat) return true;
            const int sc = event.key.keysym.scancode;
            // The code indexes the table, so it has to lie within the table's bounds.
            if (sc < 0 || sc >= SDL_NUM_SCANCODES) return false;
            const KeyCode key = scancodeTable()[static_cast<std::size_t>(sc)];
            if (key == kNoKey) return false;
            input.injectKey(key, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const PixelMapping m = mappingFor(input, event.motion.windowID);
            // A relative movement is scaled and its y negated, but the height plays no part as it
            // has no origin. At scale 2, a yrel of 3 becomes -6.
            input.injectMouseMotion({static_cast<float>(event.motion.xrel) * m.scaleX,
                                     -static_cast<float>(event.motion.yrel) * m.scaleY});
            input.injectMouseMove(
                windowToPixels(m, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const int button = mouseButtonIndex(event.button.button);
            if (button < 0) return false;
            const PixelMapping m = mappingFor(input, event.button.windowID);
            // The position goes in before the button, so the press or release happens where this
            // event says, even if no motion event came first.
            input.injectMouseMove(
                windowToPixels(m, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            input.injectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float notches = static_cast<float>(event.wheel.y);
            // Flipped (natural) scrolling reports the opposite sign, so negating it gives the same
            // direction for both settings.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input.injectScroll(notches);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PixelMapping m = mappingFor(input, event.tfinger.windowID);
            // SDL gives 0 to 1 with y down: (0.25, 0.25) on a 1600x1200 drawable becomes (400,
            // 900).
            const Vector2 p{event.tfinger.x * static_cast<float>(m.width),
                            (1.0f - event.tfinger.y) * static_cast<float>(m.height)};
            const std::int64_t finger = fingerKey(event.tfinger);
            if (event.type == SDL_FINGERDOWN)
                input.injectTouchBegin(finger, p);
            else if (event.type == SDL_FINGERMOTION)
                input.injectTouchMove(finger, p);
            else
                input.injectTouchEnd(finger, p);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In the added event `which` is a device index, as the open call expects; in the
            // removed event it is an instance id.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (!pad) {
                Log::warn("input: game controller {} could not be opened: {}", event.cdevice.which, SDL_GetError());
                return false;
            }
            openControllers().push_back(pad);
            Log::info("input: game controller connected: {}",
                      SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            input.injectGamepadConnected(true);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto& list = openControllers();
            std::erase_if(list, [&](SDL_GameController* pad) {
                // Compares instance ids, because device indices shift as controllers come and go.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != event.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            // The gamepad stays connected as long as another controller is still open.
            input.injectGamepadConnected(!list.empty());
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (!gamepadButton(event.cbutton.button, b)) return false;
            input.injectGamepadButton(b, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis a;
            float sign;
            if (!gamepadAxis(event.caxis.axis, a, sign)) return false;
            // Divides by the largest positive value, so a fully pulled trigger gives 1. A left
            // stick pushed half up reports about -16384, which the sign turns into about 0.5.
            input.injectGamepadAxis(a, sign * static_cast<float>(event.caxis.value) / 32767.0f);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Key releases go to another window once the focus is gone, so anything held would
                // otherwise stay down.
                input.injectReleaseAll();
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                mappingFor(input, event.window.windowID);  // refreshes the screen size
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Emptying the list after closing keeps a second call from closing the same handles again.
void closeSdlGamepads() {
    for (SDL_GameController* pad : openControllers()) SDL_GameControllerClose(pad);
    openControllers().clear();
}

void syncSdlPointerCapture(InputSystem& input) {
    const SDL_bool wanted = input.pointerCaptured() ? SDL_TRUE : SDL_FALSE;
    // Compares with SDL's actual mode, so the mode is switched only when the two differ.
    if (SDL_GetRelativeMouseMode() == wanted) return;
    if (SDL_SetRelativeMouseMode(wanted) != 0) {
        Log::warn("input: the window cannot capture the mouse ({}); mouse look stays off", SDL_GetError());
        // Withdraws the request; otherwise the next frame would find the same mismatch, fail again
        // and log again.
        input.setPointerCaptured(false);
    }
}

}  // namespace sl
