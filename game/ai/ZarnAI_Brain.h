#pragma once
// The enemy soldier's brain: what it aims at, its gun, its body model and whether it attacks
// from where it was spawned. (Walking, turning, sight and shooting are not built yet.)
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StateOut.h"

namespace sl {

class Transform;
class GameObject;

class ZarnAI_Brain : public Component {
public:
    Ref<GameObject> Target;   // what to aim at (the player's object), or empty
    Ref<GameObject> Gun;      // the soldier's gun object (carries a WeaponInfo)
    Ref<GameObject> Player;   // the body model (carries the animator)
    bool m_isAttackOnPos = false;
    float DamageMultiplier = 1.0f;

    void describeState(StateOut& out) const override {
        const GameObject* target = Target.get();
        out.add("target", target ? std::string_view(target->name()) : std::string_view());
        out.add("m_isAttackOnPos", m_isAttackOnPos);
    }
};

}  // namespace sl
