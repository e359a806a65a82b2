#pragma once
// One finger on the screen, as listed by InputSystem::touches() for the current frame.
// Positions are screen pixels of the drawable, origin at the bottom left, y up.
#include "engine/math/Math.h"

namespace sl {

enum class TouchPhase {
    Began,       // went down since the last frame
    Moved,       // moved since the last frame
    Stationary,  // down and still
    Ended,       // lifted since the last frame; listed for this one frame, then gone
    Canceled     // taken away by the system (focus loss); listed for this one frame, then gone
};

struct Touch {
    // Small id: the lowest number not in use by another finger when this one went down (0, 1, ...).
    // As long as the fingers that went down earlier stay down, the id is also the touch's index in
    // the list, which is sorted by id.
    int fingerId = 0;
    Vector2 position;       // now
    Vector2 deltaPosition;  // movement since the last frame
    Vector2 startPosition;  // where it went down
    TouchPhase phase = TouchPhase::Began;
    bool beganThisFrame = false;  // also true for a tap that began and ended before this frame
    bool fromMouse = false;       // the mouse's left button, emulating a finger
};

}  // namespace sl
