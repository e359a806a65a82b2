#pragma once
// The autoplay bot's hands: the same input a player gives. A gamepad for the stick, the triggers
// (fire, aim) and the buttons (cover, reload, switch gun); a finger that taps widgets (menus, the
// health box button, dialogs) and one that drags on the right of the screen to turn the view.
// Everything goes through the input system's feeding, as the window's events do.
#include "engine/math/Math.h"

namespace sl {

class InputSystem;

class BotHands {
public:
    struct Pad {
        Vector2 move;        // left stick, -1 .. 1 (y forward)
        bool fire = false;   // right trigger
        bool aim = false;    // left trigger
        bool cover = false;  // B
        bool reload = false; // X
        bool switchGun = false;  // Y
    };

    explicit BotHands(InputSystem& input);
    // Sends this frame's gamepad state (only what changed).
    void hold(const Pad& pad);
    // Lets go of everything (a menu, a dialog).
    void letGo();
    // A tap at a screen point: down now, up at the next call of release().
    void tap(Vector2 screenPoint);
    bool tapping() const { return tapDown_; }
    // Call once a frame: lifts a finger that tapped in an earlier frame.
    void release();
    // Turns the view by dragging `pixels` this frame with the look finger (lifted and put back when
    // it nears the edge of its area); a zero drag lifts it.
    void look(Vector2 pixels);

private:
    InputSystem& input_;
    Pad sent_;
    bool padConnected_ = false;
    bool tapDown_ = false;
    int tapAge_ = 0;
    Vector2 tapAt_;
    bool lookDown_ = false;
    Vector2 lookAt_;
};

}  // namespace sl
