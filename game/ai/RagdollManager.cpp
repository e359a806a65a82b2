/*
 * Gathers the rigid bodies of a soldier once and switches the bones between following the
 * animation and falling freely. Both public switches go through setLimp, which collects the bones
 * itself if needed, so either may be called before the first frame.
 */
#include "game/ai/RagdollManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/ZarnAI_Brain.h"

namespace sl {

void RagdollManager::onFirstFrame() { collect(); }

void RagdollManager::collect() {
    // The list is built once; bodies added later are not switched.
    if (collected_) return;
    collected_ = true;
    AI_INP = getComponent<ZarnAI_Brain>();
    std::vector<RigidBody*> bodies;
    gameObject().getComponentsInChildren(bodies, true);
    BoneRig.assign(bodies.begin(), bodies.end());
}

void RagdollManager::Ragdoll_Object() { setLimp(true); }
void RagdollManager::None_Ragdoll_Object() { setLimp(false); }

void RagdollManager::setLimp(bool limp) {
    collect();  // a death before the first frame still finds the bones
    limp_ = limp;
    const ZarnAI_Brain* brain = AI_INP.get();
    // A running animator would keep writing its poses over the simulated bones, so it is switched
    // along with them.
    if (GameObject* body = brain ? brain->Player.get() : nullptr)
        if (Animator* a = body->getComponent<Animator>()) a->setEnabled(!limp);
    for (const Ref<RigidBody>& ref : BoneRig) {
        RigidBody* bone = ref.get();
        if (!bone || &bone->gameObject() == &gameObject()) continue;
        bone->setKinematic(!limp);
        if (Collider* c = bone->getComponent<Collider>()) c->setEnabled(limp);
        // A sleeping body could otherwise hang in its last pose instead of falling.
        if (limp) bone->wakeUp();
    }
}

void RagdollManager::describeState(StateOut& out) const {
    out.add("Ragdoll", Ragdoll);
    out.add("limp", limp_);
    out.add("BoneRig", static_cast<int>(BoneRig.size()));
}

}  // namespace sl
