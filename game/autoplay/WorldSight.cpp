/*
 * Decides what a straight line from the eye meets first. Both public questions go through
 * firstSeen(), which casts one ray and walks its hits, passing over the bot's own soldier and
 * triggers that are not hit boxes. The result points into hits_, which the next cast reuses, so it
 * must be read before another query.
 */
#include "game/autoplay/WorldSight.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Health.h"
#include "game/combat/Hitmark.h"

namespace sl {
namespace {

// Walks up the parents, so the object itself counts as part of the whole.
bool isPartOf(const GameObject& object, const GameObject& whole) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &whole) return true;
    return false;
}

}  // namespace

const RayHit* WorldSight::firstSeen(const Vector3& eye, const Vector3& point, const GameObject* self) {
    if (!physics_) physics_ = engine_.system<PhysicsWorld>();
    if (!physics_) return nullptr;
    const Vector3 line = point - eye;
    const float length = line.magnitude();
    // Too short a line has no usable direction, and dividing by its length could divide by zero.
    if (length < 0.01f) return nullptr;
    physics_->castRayAll(eye, line / length, length, Triggers::Include, hits_);
    for (const RayHit& hit : hits_) {
        const GameObject* object = hit.gameObject();
        const Collider* collider = hit.collider.get();
        if (!object || !collider) continue;
        const Hitmark* mark = object->getComponent<Hitmark>();
        const Health* owner = mark ? mark->HealthScript.get() : nullptr;
        if (owner && &owner->gameObject() == self) continue;  // our own soldier, over the shoulder
        if (!mark && collider->isTrigger()) continue;         // pickups, blast volumes: not seen
        if (self && isPartOf(*object, *self)) continue;  // its capsule, its gun
        return &hit;
    }
    return nullptr;
}

bool WorldSight::seesSoldierAt(const Vector3& eye, const Vector3& point, const GameObject* self, float slack) {
    // A little past the point: the line must reach the soldier's body, which stands around it.
    const Vector3 line = point - eye;
    const float length = line.magnitude();
    if (length < 0.01f) return false;
    const RayHit* hit = firstSeen(eye, point + line / length * slack, self);
    // With the point 20 m away and a slack of 2, the ray runs 22 m and a hit nearer than 18 m
    // counts as cover.
    if (!hit || hit->distance < length - slack) return false;
    const Hitmark* mark = hit->gameObject()->getComponent<Hitmark>();
    const Health* owner = mark ? mark->HealthScript.get() : nullptr;
    // A dead soldier's hit box still ends the line, but the answer is false.
    return owner && owner->alive;
}

float WorldSight::clearDistance(const Vector3& eye, const Vector3& point, const GameObject* self) {
    const RayHit* hit = firstSeen(eye, point, self);
    return hit ? hit->distance : (point - eye).magnitude();
}

}  // namespace sl
