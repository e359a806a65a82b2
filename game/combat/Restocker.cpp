#include "game/combat/Restocker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/ObjectPolling.h"
#include "game/profile/GameSetting.h"

namespace sl {

void Restocker::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || TypeOfRestalk != TypeStock::Health) return;
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) return;
    profile->Func_Add_HealthBox();
    if (onPickedUp) onPickedUp(*this);
    if (ObjectPolling* pool = ObjectPolling::SharedInstance.get()) transform().setParent(&pool->transform(), true);
    gameObject().setActive(false);
}

}  // namespace sl
