#pragma once
// The bridge from the platform's window events to the input system (its public feeding calls).
// The host's window loop passes every event it pumps to forwardSdlEvent (it handles quit, resize, fullscreen keys and focus itself, but
// forwards those events too: focus loss lets go of every key and finger here).
//
// - Keys by physical position (scan code); key repeats are ignored.
// - Mouse positions are converted from window coordinates to drawable pixels, y up; the mouse
//   events the platform makes up from touches are dropped, so a touch arrives once, as a touch.
// - Finger positions (normalised by the platform) become drawable pixels, y up.
// - Game controllers are opened when they are added (the platform's game controller subsystem
//   must be initialised); their sticks and buttons feed the input system's gamepad.
#include <SDL.h>

namespace sl {

class InputSystem;

// Returns true when the event was input the system took.
bool forwardSdlEvent(InputSystem& input, const SDL_Event& event);

// Puts the platform's relative mouse mode in step with InputSystem::pointerCaptured (once a frame,
// after the events).
void syncSdlPointerCapture(InputSystem& input);

// Closes the controllers the bridge opened (before the platform shuts down).
void closeSdlGamepads();

}  // namespace sl
