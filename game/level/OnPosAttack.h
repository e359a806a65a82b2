#pragma once
#include "engine/core/Component.h"

namespace sl {

// On a spawn point: whether an enemy spawned there attacks from where it stands.
class OnPosAttack : public Component {
public:
    bool m_OnPosAttack = false;
};

}  // namespace sl
