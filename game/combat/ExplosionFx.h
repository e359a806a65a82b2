#pragma once
// What an explosion looks and sounds like: each time its object becomes active it plays the blast
// at its position and leaves a free-standing copy of its fireball there, which outlives the bomb
// it came from and is removed a few seconds later.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

#include <memory>

namespace sl {

class AudioClip;

class ExplosionFx : public Component {
public:
    std::shared_ptr<const AudioClip> m_Sound;  // may be empty
    ObjectTemplate m_Fireball;                 // may be empty
    float m_Fireball_Seconds = 3.0f;

    void onEnable() override;
};

}  // namespace sl
