#pragma once
// The health-box pickup enemies drop: the player walking into it gains one health box. The
// level learns of the pickup through onPickedUp, set by whoever makes the box.
#include "engine/core/Component.h"

#include <functional>

namespace sl {

enum class TypeStock { Health = 0, Bullet = 1 };

class Restocker : public Component {
public:
    TypeStock TypeOfRestalk = TypeStock::Health;
    std::function<void(Restocker&)> onPickedUp;  // after the profile has the box; may be empty

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sl
