#pragma once
// The faint ring that shows a floating stick's resting place while no thumb holds it, so a new
// player sees where to move from; it gives way to the stick itself while the stick is held.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class GameObject;
class Joystick;

class StickHint : public Component {
public:
    Ref<Joystick> m_Joystick;
    Ref<GameObject> m_Hint;

    void onUpdate() override;
};

}  // namespace sl
