#pragma once
// Hides its object one second after each time it is shown (a prompt that flashes up).
#include "engine/core/Component.h"

namespace sl {

class DisableObject : public Component {
public:
    DisableObject();
    void DisableObjects();
    void onEnable() override { invoke("DisableObjects", 1.0f); }
};

}  // namespace sl
