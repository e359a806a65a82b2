#pragma once
// The health-box pickup enemies drop: the player walking into it gains one health box.
#include "engine/core/Component.h"

namespace sl {

enum class TypeStock { Health = 0, Bullet = 1 };

class Restocker : public Component {
public:
    TypeStock TypeOfRestalk = TypeStock::Health;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sl
