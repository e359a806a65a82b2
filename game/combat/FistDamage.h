#pragma once
// A hit volume on a fist. While it is active (the weapon controller switches it on for the punch)
// it strikes every hit box that comes into it, except its owner's own: once per hit box per
// contact, again only after the hit box has left it. Hit boxes are trigger volumes, which do not
// report each other, so the fist looks for them itself every physics step.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"

#include <memory>
#include <vector>

namespace sl {

class AudioClip;
class Collider;
class Health;

class FistDamage : public Component {
public:
    Ref<Health> plyahealth;                   // the fist's owner, never hurt by it
    std::shared_ptr<const AudioClip> SFXHit;  // the punch; may be empty
    float damage = 25.0f;                     // per punch
    ObjectTemplate bloodfx;                   // made at the fist on every hit; may be empty
    float m_Blood_Seconds = 2.0f;             // how long a blood copy stays before it is removed
    // Reach of the fist when its object has no sphere collider to say it.
    float m_Radius = 0.12f;

    void onFixedStep() override;
    void describeState(StateOut& out) const override;
    void onDisable() override;

private:
    void strike(Collider& other);

    std::vector<Collider*> touching_;      // this step's overlaps (reused)
    std::vector<Ref<Collider>> touched_;   // last step's, as handles
    std::vector<Ref<Collider>> scratch_;
};

}  // namespace sl
