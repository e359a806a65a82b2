#pragma once
// The health-box pickup enemies drop: the player walking into it gains one health box, stored at
// once, and the box goes back to the pool. A bullet pickup does nothing.
#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace sl {

class AudioClip;

enum class TypeStock { Health = 0, Bullet = 1 };

class Restocker : public Component {
public:
    TypeStock TypeOfRestalk = TypeStock::Health;
    std::shared_ptr<const AudioClip> m_Sound_Pickup;  // played where the box was; may be empty
    // Set by whoever makes the box (the level: its screen's health button becomes usable). Runs
    // after the profile has the box.
    std::function<void()> m_On_Picked;

    void onTriggerEnter(Collider& other) override;
    void describeState(StateOut& out) const override;
};

}  // namespace sl
