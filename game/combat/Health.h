#pragma once
// Hit points of every character, the player's and the enemies'. All damage goes through
// Takedamage; death (below 1) and revival (above 1) are decided once per frame. A character only
// plays its own part (ragdoll, animator, sounds); what its death means to the level (the death
// dialog, kill counts, drops, the end of a wave) is up to whoever put it into play, told through
// the event callbacks below. An enemy that is told to leave play goes back to the pool.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace sl {

class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class RagdollManager;

class Health : public Component {
public:
    float health = 100.0f;
    bool Invincible = false;
    bool alive = false;
    Ref<GameObject> RespawnLocation;
    std::shared_ptr<const AudioClip> hurtSFX;  // may be empty
    Ref<RagdollManager> _ragdollMng;
    Ref<AudioSource> m_audioVfxHealth;
    std::shared_ptr<const AudioClip> m_audioClip_Death;
    bool m_player = false;

    // Set by whoever spawns the character; each may be empty. Raised after the character's own
    // effects, except onHurt, which comes before the hurt sound.
    using Event = std::function<void(Health&)>;
    Event onHurt;      // damage was taken (not while invincible)
    Event onDied;      // health fell below 1
    Event onRevived;   // health rose above 1 after a death
    Event onLeftPlay;  // an enemy is back in the pool (Respawn), full of health again

    Health();
    void Takedamage(float damage);
    void TakedamageReact();
    void Respawn();
    void HealthGenerate();
    // Schedules Respawn: a dead enemy leaves play after `seconds`.
    void leavePlayIn(float seconds) { invoke("Respawn", seconds); }

    float maxHealth() const { return maxHealth_; }
    Animator* animator() const;

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    void die();
    void revive();
    void play(const std::shared_ptr<const AudioClip>& clip);

    Ref<Animator> anim_;
    float maxHealth_ = 100.0f;
};

}  // namespace sl
