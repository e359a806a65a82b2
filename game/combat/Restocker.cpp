/*
 * Handles the player touching a health box: the profile is credited first, then the callback runs,
 * the sound plays and the box is parented to the pool and deactivated. Without a profile the box
 * stays where it is and can be picked up later.
 */
#include "game/combat/Restocker.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/physics/Collider.h"
#include "game/combat/ObjectPolling.h"
#include "game/profile/GameSetting.h"

namespace sl {

void Restocker::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || TypeOfRestalk != TypeStock::Health) return;
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) return;
    profile->Func_Add_HealthBox();
    if (m_On_Picked) m_On_Picked();
    // Played at a point in the world because the box itself is switched off below.
    if (m_Sound_Pickup)
        if (AudioSystem* audio = engine().system<AudioSystem>())
            audio->playClipAtPoint(engine(), m_Sound_Pickup, transform().position(), 1.0f);
    if (ObjectPolling* pool = ObjectPolling::SharedInstance.get()) transform().setParent(&pool->transform(), true);
    gameObject().setActive(false);
}

void Restocker::describeState(StateOut& out) const {
    out.add("TypeOfRestalk", TypeOfRestalk == TypeStock::Health ? "Health" : "Bullet");
}

}  // namespace sl
