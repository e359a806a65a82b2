/*
 * Looks up what the fist overlaps on each fixed step and compares it with touched_, the set from
 * the step before, so that a blow lands on first contact only. strike() then decides whether the
 * collider counts and plays the effects. Disabling the component forgets the set, so the next
 * punch can hit the same body again.
 */
#include "game/combat/FistDamage.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/DestroyAfter.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"

#include <algorithm>

namespace sl {

void FistDamage::onFixedStep() {
    PhysicsWorld* physics = engine().system<PhysicsWorld>();
    if (!physics) return;
    Vector3 centre = transform().position();
    float radius = m_Radius;
    // A sphere collider on the same object takes the place of m_Radius; its centre is local, hence
    // the transformPoint.
    if (SphereCollider* own = getComponent<SphereCollider>()) {
        centre = transform().transformPoint(own->center());
        radius = own->radius();
    }
    physics->collidersInSphere(centre, radius, Triggers::Include, touching_, Layers::kAll);
    scratch_.clear();
    for (Collider* c : touching_) {
        // A collider that stays in the fist for ten steps is struck once. It has to be gone for a
        // step before it can be struck again.
        const bool wasInside =
            std::any_of(touched_.begin(), touched_.end(), [c](const Ref<Collider>& r) { return r.get() == c; });
        scratch_.emplace_back(c);
        if (!wasInside) strike(*c);
    }
    // The swap makes this step's set the one to compare with next time, and keeps both vectors'
    // storage for reuse.
    touched_.swap(scratch_);
}

void FistDamage::onDisable() { touched_.clear(); }

void FistDamage::describeState(StateOut& out) const {
    const Health* own = plyahealth.get();
    out.add("plyahealth", own ? own->gameObject().name() : "");
    out.add("damage", damage);
}

void FistDamage::strike(Collider& other) {
    Hitmark* mark = other.gameObject().getComponent<Hitmark>();
    Health* target = mark ? mark->HealthScript.get() : nullptr;
    if (!target) return;
    // Compares the objects that carry the health, so a fist brushing its owner's own marked body
    // does nothing. With plyahealth empty, no one is spared.
    if (Health* own = plyahealth.get(); own && &own->gameObject() == &target->gameObject()) return;

    const Vector3 at = transform().position();
    if (bloodfx.valid()) DestroyAfter::Schedule(bloodfx.instantiate(engine(), at, transform().rotation()), m_Blood_Seconds);
    if (SFXHit)
        if (AudioSystem* audio = engine().system<AudioSystem>()) audio->playClipAtPoint(engine(), SFXHit, at, 1.0f);
    // A body already down still bleeds and sounds, but takes no more damage and does not flinch.
    if (target->alive) {
        target->Takedamage(damage);
        target->TakedamageReact();
    }
}

}  // namespace sl
