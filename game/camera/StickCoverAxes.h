#pragma once
// Moving along cover with the stick: in cover the player reads "CoverRight" (pushing right) and
// "CoverLeft" (pushing left) when only one edge of the wall is open. Keyboard and gamepad have
// those bound; on a touch screen this copies the stick's sideways push into them whenever it
// changes, so a value someone else gave the axes (a play script, another control) stays until the
// stick moves, as the stick itself leaves "Horizontal" alone while no finger moves it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Joystick;
class VirtualAxis;

class StickCoverAxes : public Component {
public:
    Ref<Joystick> m_Joystick;

    void onFirstFrame() override;
    void onUpdate() override;

private:
    VirtualAxis* right_ = nullptr;
    VirtualAxis* left_ = nullptr;
    float written_ = 0;  // the sideways push last copied into the axes
};

}  // namespace sl
