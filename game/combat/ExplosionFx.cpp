/*
 * Makes the blast's sound and fireball on activation, skipping either one if it is not set;
 * DestroyAfter removes the fireball after m_Fireball_Seconds.
 */
#include "game/combat/ExplosionFx.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/combat/DestroyAfter.h"

namespace sl {

void ExplosionFx::onEnable() {
    const Vector3 at = transform().position();
    if (m_Sound)
        if (AudioSystem* audio = engine().system<AudioSystem>()) audio->playClipAtPoint(engine(), m_Sound, at, 1.0f);
    if (m_Fireball.valid()) DestroyAfter::Schedule(m_Fireball.instantiate(engine(), at, Quaternion::identity()), m_Fireball_Seconds);
}

}  // namespace sl
