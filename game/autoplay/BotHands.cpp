/*
 * Turns a wanted pad state, taps and view drags into injected input events. The pad state last
 * sent is kept, so a control that has not changed makes no event. The tap and the look drag have
 * their own finger ids, so both can be down at once.
 */
#include "game/autoplay/BotHands.h"

#include "engine/input/Input.h"

#include <cmath>

namespace sl {
namespace {

constexpr std::int64_t kTapFinger = 9001;
constexpr std::int64_t kLookFinger = 9002;

}  // namespace

BotHands::BotHands(InputSystem& input) : input_(input) {}

void BotHands::hold(const Pad& pad) {
    if (!padConnected_) {
        input_.injectGamepadConnected(true);
        padConnected_ = true;
    }
    if (pad.move.x != sent_.move.x) input_.injectGamepadAxis(GamepadAxis::LeftX, pad.move.x);
    if (pad.move.y != sent_.move.y) input_.injectGamepadAxis(GamepadAxis::LeftY, pad.move.y);
    if (pad.fire != sent_.fire) input_.injectGamepadAxis(GamepadAxis::RightTrigger, pad.fire ? 1.0f : 0.0f);
    if (pad.aim != sent_.aim) input_.injectGamepadAxis(GamepadAxis::LeftTrigger, pad.aim ? 1.0f : 0.0f);
    if (pad.cover != sent_.cover) input_.injectGamepadButton(GamepadButton::B, pad.cover);
    if (pad.reload != sent_.reload) input_.injectGamepadButton(GamepadButton::X, pad.reload);
    if (pad.switchGun != sent_.switchGun) input_.injectGamepadButton(GamepadButton::Y, pad.switchGun);
    sent_ = pad;
}

void BotHands::letGo() {
    // A default pad differs from the last one only where something was held, so just those
    // controls are let go.
    hold(Pad{});
    look({});
}

void BotHands::tap(Vector2 screenPoint) {
    // One finger does the tapping, so a second tap before release() is dropped.
    if (tapDown_) return;
    input_.injectTouchBegin(kTapFinger, screenPoint);
    tapDown_ = true;
    tapAge_ = 0;
    tapAt_ = screenPoint;
}

void BotHands::release() {
    if (tapDown_ && ++tapAge_ >= 1) {
        input_.injectTouchEnd(kTapFinger, tapAt_);
        tapDown_ = false;
    }
}

void BotHands::look(Vector2 pixels) {
    const float w = static_cast<float>(input_.screenWidth()), h = static_cast<float>(input_.screenHeight());
    // The look area is everything right of the stick; the finger stays in a box of it that is clear
    // of the buttons in the lower right and upper right corners.
    const Vector2 home{w * 0.58f, h * 0.65f};
    // Lifts at the last point sent, and does nothing when the finger is already up.
    if (pixels.x == 0 && pixels.y == 0) {
        if (lookDown_) input_.injectTouchEnd(kLookFinger, lookAt_);
        lookDown_ = false;
        return;
    }
    if (!lookDown_) {
        lookAt_ = home;
        input_.injectTouchBegin(kLookFinger, lookAt_);
        lookDown_ = true;
        return;  // the drag starts next frame, as a finger's does
    }
    Vector2 next = lookAt_ + pixels;
    // On a screen 1000 wide the finger starts at 580 and may move between 420 and 750. A drag to
    // 760 is not sent: the finger lifts, and the next drag that is not zero puts it back at the
    // start, so the view gets no drag in either frame.
    if (next.x < w * 0.42f || next.x > w * 0.75f || next.y < h * 0.45f || next.y > h * 0.85f) {
        input_.injectTouchEnd(kLookFinger, lookAt_);
        lookDown_ = false;
        return;
    }
    lookAt_ = next;
    input_.injectTouchMove(kLookFinger, lookAt_);
}

}  // namespace sl
