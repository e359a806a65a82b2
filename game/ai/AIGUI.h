#pragma once
// An enemy's health bar over its head. The player's aim switches it on while it rests on the enemy.
#include "engine/core/Component.h"

namespace sl {

class AIGUI : public Component {
public:
    bool TurnONGUI = false;
};

}  // namespace sl
