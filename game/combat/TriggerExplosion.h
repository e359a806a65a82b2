#pragma once
// Arms a falling object (a bomb): the first time it strikes a surface tagged `mytag` it sets off
// its explosion child and is removed, children included, `time` seconds later.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace sl {

class GameObject;

class TriggerExplosion : public Component {
public:
    std::string mytag;
    Ref<GameObject> child;  // the explosion, inactive until it goes off
    float time = 0.1f;

    bool exploded() const { return exploded_; }
    void onCollisionEnter(const Collision& collision) override;
    void describeState(StateOut& out) const override;

private:
    bool exploded_ = false;  // a bomb goes off once, however often it bounces before it is gone
};

}  // namespace sl
