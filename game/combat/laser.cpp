/*
 * Rebuilds a jittered beam every frame. A ray along the emitter's forward axis finds the first
 * collider that is not a trigger, its distance sets how many points the line gets, and the points
 * are then laid out one unit apart. The end effect follows the surface and stops when there is
 * none. onFirstFrame must run first, because onUpdate uses the cached transform unchecked.
 */
#include "game/combat/laser.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace sl {

void laser::onFirstFrame() {
    lineRenderer = getComponent<LineRenderer>();
    if (LineRenderer* line = lineRenderer.get()) line->startWidth = line->endWidth = laserWidth;
    myTransform = &transform();
    offset = Vector3::zero();
    if (!endEffect) endEffect = gameObject().getComponentInChildren<ParticleSystem>(true);
    // Cached together with the effect; onUpdate touches this transform only while the effect
    // exists.
    if (ParticleSystem* effect = endEffect.get()) endEffectTransform = &effect->transform();
    physics_ = engine().system<PhysicsWorld>();
}

void laser::onUpdate() {
    const Vector3 origin = myTransform->position();
    const Vector3 forward = myTransform->forward();
    // 1. Length: to the first solid surface, in the order the physics reports the hits.
    const RayHit* surface = nullptr;
    if (physics_) {
        physics_->castRayAll(origin, forward, maxLength, Triggers::Include, hits_);
        for (const RayHit& h : hits_) {
            const Collider* c = h.collider.get();
            if (c && !c->isTrigger()) {
                // Points into hits_, so that list must stay unchanged until the distance and point
                // have been read.
                surface = &h;
                break;
            }
        }
    }
    ParticleSystem* effect = endEffect.get();
    if (surface) {
        // The two extra points carry the beam into the surface: a hit at 10.4 gives 12 points, the
        // last one 11 units out.
        length = mathf::roundToInt(surface->distance) + 2;
        if (effect) {
            endEffectTransform->setPosition(surface->point);
            if (!effect->isPlaying()) effect->play();
        }
    } else {
        // A maxLength of 50 gives 50 points, the last one 49 units out.
        length = static_cast<int>(maxLength);
        if (effect && effect->isPlaying()) effect->stop();
    }
    // A negative maxLength would otherwise turn into a huge size in the resize below.
    if (length < 0) length = 0;
    position.resize(static_cast<std::size_t>(length));
    LineRenderer* line = lineRenderer.get();
    if (line) {
        line->setPositionCount(length);
        // 2. Colours.
        line->startColor = line->endColor = color;
    }
    // 3. Points one unit apart, each coordinate jittered; the first exactly at the emitter.
    Random& random = engine().random();
    for (int i = 0; i < length; ++i) {
        const float step = static_cast<float>(i);
        offset = {origin.x + forward.x * step + random.range(-noise, noise),
                  origin.y + forward.y * step + random.range(-noise, noise),
                  origin.z + forward.z * step + random.range(-noise, noise)};
        if (i == 0) offset = origin;
        position[static_cast<std::size_t>(i)] = offset;
        if (line) line->setPosition(i, offset);
    }
}

void laser::describeState(StateOut& out) const {
    out.add("length", length);
    out.add("laserWidth", laserWidth);
    out.add("noise", noise);
    out.add("maxLength", maxLength);
    out.add("endEffect", endEffect ? endEffect->gameObject().name() : "");
    out.add("endEffectPlaying", endEffect && endEffect->isPlaying());
}

}  // namespace sl
