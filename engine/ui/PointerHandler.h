#pragma once
// Pointer events: how widgets hear about fingers and the mouse.
//
// A component that also derives from PointerHandler receives the events of the pointers that go down
// on its object. The UI system finds the topmost widget under the pointer (the last drawn: later
// siblings above earlier ones, children above their parent) whose graphic takes pointers
// (Graphic::raycastTarget); from that object it looks up the parents for the first object with an
// enabled PointerHandler component, and that object receives the press: every enabled handler on it
// gets onPointerDown. The same object then receives every onDrag and the onPointerUp of that pointer,
// wherever the pointer goes (the press "captures" the pointer). If the object is deactivated or
// destroyed while pressed, its handlers get onPointerUp with `canceled` set.
//
// Pointer ids: touches use their finger id (0, 1, ...; see engine/input/Touch.h), the mouse's left
// button is kMousePointerId. Positions are screen pixels, origin bottom left, y up.
#include "engine/math/Math.h"

namespace sl {

constexpr int kMousePointerId = -1;

struct PointerEvent {
    int pointerId = kMousePointerId;
    Vector2 position;       // now
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    bool canceled = false;  // onPointerUp only: the press was taken away, not released
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
};

}  // namespace sl
