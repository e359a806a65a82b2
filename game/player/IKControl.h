#pragma once
// Pins the hands to the grips of the gun in hand and turns the head toward a look target, in the
// animator's inverse-kinematics pass. An empty target means no pin.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Animator;
class GameObject;

class IKControl : public Component {
public:
    Ref<Animator> animator;
    bool ikActive = false;
    Ref<GameObject> rightHandObj, leftHandObj, lookObj;

    void onFirstFrame() override;
    void onInverseKinematics(int layer) override;
    void describeState(StateOut& out) const override;
};

}  // namespace sl
