#pragma once
// Holds the player on a ladder's line and facing while the climb animation carries him up.
// The ladder's volumes (LaddeTriggers) start and end the climb.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Animator;
class GameObject;
class Health;

class LadderControl : public Component {
public:
    Ref<GameObject> LadderPos;  // the ladder's climbing line and facing
    bool isClimbing = false;
    Ref<Animator> anim;

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    Ref<Health> health_;
};

}  // namespace sl
