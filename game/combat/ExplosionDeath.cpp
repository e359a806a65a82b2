/*
 * Answers a trigger entry in two steps: damage for the entering object alone, then a push for the
 * bodies within radius, whether they entered or not.
 */
#include "game/combat/ExplosionDeath.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/Health.h"

namespace sl {

void ExplosionDeath::onTriggerEnter(Collider& other) {
    // Friend or foe, alive or not: the blast does not ask.
    if (Health* health = other.gameObject().getComponent<Health>()) health->Takedamage(kDamage);

    PhysicsWorld* physics = engine().system<PhysicsWorld>();
    // Without a physics world the damage above still stands; only the push is dropped.
    if (!physics) return;
    const Vector3 centre = transform().position();
    physics->collidersInSphere(centre, radius, Triggers::Include, around_, Layers::kAll);
    // Colliders with no RigidBody on their own object are passed over.
    for (Collider* c : around_)
        if (RigidBody* body = c->gameObject().getComponent<RigidBody>())
            body->applyExplosion(power, centre, radius, upwardsModifier, forcemode);
}

void ExplosionDeath::describeState(StateOut& out) const {
    out.add("radius", radius);
    out.add("power", power);
    out.add("upwardsModifier", upwardsModifier);
}

}  // namespace sl
