#pragma once
// Switches an enemy's body between animation and physics. Limp (at death, when `Ragdoll` is on):
// the body model's animator stops and every bone body goes dynamic with its collider on, the bones
// held together by the rig's joints; back (on revival): the animator runs again and the bone bodies
// follow the animation, kinematic, their colliders off. The root's own body is never switched.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace sl {

class RigidBody;
class StateOut;
class ZarnAI_Brain;

class RagdollManager : public Component {
public:
    bool Ragdoll = true;           // go limp at death (read by Health)
    Ref<ZarnAI_Brain> AI_INP;      // the brain on this object (first frame)
    std::vector<Ref<RigidBody>> BoneRig;  // every rigid body in the object and below (first frame)

    void Ragdoll_Object();
    void None_Ragdoll_Object();
    bool isLimp() const { return limp_; }

    void onFirstFrame() override;
    void describeState(StateOut& out) const override;

private:
    void collect();
    void setLimp(bool limp);
    bool collected_ = false;
    bool limp_ = false;
};

}  // namespace sl
