#pragma once
// Hit points of every character, the player's and the enemies'. All damage goes through
// Takedamage; death (below 1) and revival (above 1) are decided once per frame. A dead enemy
// returns to the pool 5 seconds later; a dead player waits for a revive.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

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

    Health();
    void Takedamage(float damage);
    void TakedamageReact();
    void Respawn();
    void HealthGenerate();
    void Event_GuideScene();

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
