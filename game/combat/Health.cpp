/*
 * Turns changes in a character's hit points into death and revival. Takedamage and HealthGenerate
 * only move the number; onUpdate compares it with alive and calls die or revive, which set ragdoll
 * and animator before raising their event. Respawn refills health but leaves alive as it is, so
 * the reviving is left to the next onUpdate.
 */
#include "game/combat/Health.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "game/ai/RagdollManager.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/ObjectPolling.h"

namespace sl {

Health::Health() {
    // leavePlayIn schedules the call by this name, so the two strings must match.
    bindCall("Respawn", [this] { Respawn(); });
}

void Health::onFirstFrame() {
    // Whatever health holds when the first frame starts becomes the full value that Respawn
    // restores.
    maxHealth_ = health;
    if (ZarnAI_Brain* brain = getComponent<ZarnAI_Brain>(); brain && brain->Player)
        anim_ = brain->Player->getComponent<Animator>();
    if (Animator* own = getComponent<Animator>()) anim_ = own;
    // The player's root carries the controller and the state record; his animator sits on the body
    // model below it. Without this the death pose and the revive never reach him.
    if (!anim_.get()) anim_ = gameObject().getComponentInChildren<Animator>();
}

Animator* Health::animator() const { return anim_.get(); }

void Health::Takedamage(float damage) {
    if (Invincible) return;
    health -= damage;
    if (onHurt) onHurt(*this);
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
    // After a death alive is still false here, so the refill is what makes the next onUpdate call
    // revive.
    health = maxHealth_;
    if (onLeftPlay) onLeftPlay(*this);
}

void Health::HealthGenerate() {
    // Called every frame this gives one point per second, and the last step may end slightly above
    // 70.
    if (health < 70.0f) health += engine().time().deltaTime;
}

void Health::onUpdate() {
    // Exactly 1 changes nothing in either direction. Since alive starts false, a new character
    // with 100 health goes through revive, and raises onRevived, on its first update.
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

    if (onDied) onDied(*this);
}

void Health::revive() {
    alive = true;
    if (RagdollManager* ragdoll = _ragdollMng.get(); ragdoll && ragdoll->Ragdoll) ragdoll->None_Ragdoll_Object();
    if (Animator* a = anim_.get()) a->setBool("Dead", false);
    if (onRevived) onRevived(*this);
}

void Health::describeState(StateOut& out) const {
    out.add("health", health);
    out.add("maxHealth", maxHealth_);
    out.add("alive", alive);
    out.add("Invincible", Invincible);
    out.add("m_player", m_player);
    const Animator* a = anim_.get();
    const int dead = a ? a->parameterIndex("Dead") : -1;
    out.add("Dead", dead >= 0 && a->getBool(dead));  // the animator's death pose
}

void Health::play(const std::shared_ptr<const AudioClip>& clip) {
    if (AudioSource* source = m_audioVfxHealth.get()) source->playOneShot(clip);
}

}  // namespace sl
