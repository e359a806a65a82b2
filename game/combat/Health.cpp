#include "game/combat/Health.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "game/ads/AdsController.h"
#include "game/ai/RagdollManager.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/ObjectPolling.h"
#include "game/level/AIMng.h"
#include "game/level/DialogCanvas.h"
#include "game/level/GameManager.h"
#include "game/level/GuideGameScene.h"
#include "game/profile/GameSetting.h"

namespace sl {

Health::Health() {
    bindCall("Respawn", [this] { Respawn(); });
    bindCall("Event_GuideScene", [this] { Event_GuideScene(); });
}

void Health::onFirstFrame() {
    maxHealth_ = health;
    if (ZarnAI_Brain* brain = getComponent<ZarnAI_Brain>(); brain && brain->Player)
        anim_ = brain->Player->getComponent<Animator>();
    if (Animator* own = getComponent<Animator>()) anim_ = own;
}

Animator* Health::animator() const { return anim_.get(); }

void Health::Takedamage(float damage) {
    if (Invincible) return;
    health -= damage;
    if (ZarnAI_Brain* brain = getComponent<ZarnAI_Brain>())
        if (GameManager* level = GameManager::Instance.get()) brain->Target = level->m_targetPlayer;
    if (hurtSFX) play(hurtSFX);
}

void Health::TakedamageReact() {
    if (Invincible) return;
    Animator* a = anim_.get();
    if (a && a->getFloat("BZWep") == 0.0f) a->setTrigger("Hurt");
}

void Health::Respawn() {
    if (GameObject* at = RespawnLocation.get())
        transform().setPositionAndRotation(at->transform().position(), at->transform().rotation());
    if (Animator* a = anim_.get()) a->setTrigger("Reset");
    if (m_player) {
        health = maxHealth_;
        return;
    }
    gameObject().setActive(false);
    if (ObjectPolling* pool = ObjectPolling::SharedInstance.get()) transform().setParent(&pool->transform(), true);
    health = maxHealth_;
    if (GameManager* level = GameManager::Instance.get()) level->Fun_Check_End_Wave();
}

void Health::HealthGenerate() {
    if (health < 70.0f) health += engine().time().deltaTime;
}

void Health::Event_GuideScene() {
    if (GuideGameScene* guide = GuideGameScene::Instance.get()) guide->Func_Event_Change_Scene();
}

void Health::onUpdate() {
    if (health < 1.0f && alive) {
        die();
    } else if (health > 1.0f && !alive) {
        revive();
    }
}

void Health::die() {
    alive = false;
    if (RagdollManager* ragdoll = _ragdollMng.get(); ragdoll && ragdoll->Ragdoll) ragdoll->Ragdoll_Object();
    if (Animator* a = anim_.get()) a->setBool("Dead", true);
    if (m_audioClip_Death) play(m_audioClip_Death);

    GameManager* level = GameManager::Instance.get();
    if (m_player) {
        // Without a level controller (the tutorial) there is no dialog to open.
        if (!level) return;
        AIMng* waves = level->m_AIMng.get();
        const int kills = waves ? waves->m_Int_Kill_Number : 0;
        const int reward = waves ? kills * waves->m_number_Reward_One_AI : 0;
        GameSetting* profile = GameSetting::Instance.get();
        AdsController* ads = profile ? profile->m_AdsController.get() : nullptr;
        const bool revive = ads && ads->m_rewardedAd_Revive.IsLoaded();
        if (DialogCanvas* dialogs = level->m_Dialog_Canvas.get()) dialogs->Setup_Dialog_End(revive, kills, reward);
        return;
    }
    if (level) {
        if (AIMng* waves = level->m_AIMng.get()) waves->Func_Show_AI_Shooted();
        ZarnAI_Brain* brain = getComponent<ZarnAI_Brain>();
        const bool attackOnPos = brain && brain->m_isAttackOnPos;
        if (engine().random().range(0, 10) == 0 && !attackOnPos) {
            if (ObjectPolling* pool = ObjectPolling::SharedInstance.get())
                if (GameObject* box = pool->GetPooledObject("HealthBox")) {
                    box->setActive(true);
                    box->transform().setPosition(transform().position());
                }
        }
        invoke("Respawn", 5.0f);
        return;
    }
    if (GuideGameScene* guide = GuideGameScene::Instance.get()) {
        if (GameObject* prompt = guide->m_UI_KillHim.get()) prompt->setActive(false);
        if (GameObject* done = guide->m_UI_Complete.get()) done->setActive(true);
        invoke("Event_GuideScene", 5.0f);
    }
}

void Health::revive() {
    alive = true;
    if (RagdollManager* ragdoll = _ragdollMng.get(); ragdoll && ragdoll->Ragdoll) ragdoll->None_Ragdoll_Object();
    if (Animator* a = anim_.get()) a->setBool("Dead", false);
}

void Health::describeState(StateOut& out) const {
    out.add("health", health);
    out.add("maxHealth", maxHealth_);
    out.add("alive", alive);
    out.add("Invincible", Invincible);
}

void Health::play(const std::shared_ptr<const AudioClip>& clip) {
    if (AudioSource* source = m_audioVfxHealth.get()) source->playOneShot(clip);
}

}  // namespace sl
