/*
 * Sets off the explosion child on the first matching collision, then destroys the whole object
 * after a delay.
 */
#include "game/combat/TriggerExplosion.h"
#include "engine/core/StateOut.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"

namespace sl {

void TriggerExplosion::onCollisionEnter(const Collision& collision) {
    if (exploded_) return;
    GameObject* other = collision.gameObject();
    if (!other || other->tag() != mytag) return;
    exploded_ = true;
    if (GameObject* blast = child.get()) blast->setActive(true);
    // The delay keeps the object, and a blast parented to it, in the scene for `time` seconds.
    invoke("Destroy", time, [this] { engine().destroy(gameObject()); });
}

void TriggerExplosion::describeState(StateOut& out) const {
    out.add("mytag", mytag);
    out.add("time", time);
    out.add("exploded", exploded_);
}

}  // namespace sl
