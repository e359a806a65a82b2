#pragma once
// The player's movement sounds: the walk or sprint loop while moving and the footsteps object, and
// the one-shots that animation events ask for by name (cover, parkour, gun handling, breathing).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace sl {

class Animator;
class AnimStates;
class AudioClip;
class AudioSource;
class GameObject;

class AudioControl : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    Ref<Animator> anim;
    Ref<AudioSource> Movement;  // the looping movement sound
    Ref<AnimStates> as_script;
    bool MovementSounds = true;  // movement loop, cover and parkour one-shots
    Ref<GameObject> FootSteps;   // the footstep sounds' object, switched on and off here
    Clip walk, sprint;
    Clip TakeCoverSFX, SwitchSound, SlideSFX, getupSFX, vaultSFX, climbSFX, fallSFX;
    bool WeaponSounds = true;
    Clip reshaftSFX, unloadSFX, reloadSFX, swishSFX, swashSFX;
    bool BreathingSounds = true;
    Clip breathe1, breathe2, breathe3;
    Ref<AudioSource> m_AudioVfx;  // plays every one-shot

    AudioControl();
    void PlaySFX() { movementShot(TakeCoverSFX); }
    void SwitchSFX() { movementShot(SwitchSound); }
    void SlidingSFX() { movementShot(SlideSFX); }
    void GetUpSFX() { movementShot(getupSFX); }
    void VaultSFX() { movementShot(vaultSFX); }
    void ClimbSFX() { movementShot(climbSFX); }
    void FallSFX() { movementShot(fallSFX); }
    void SwishSFX() { weaponShot(swishSFX); }
    void SwashSFX() { weaponShot(swashSFX); }
    void ReshaftSFX() { weaponShot(reshaftSFX); }
    void UnloadSFX() { weaponShot(unloadSFX); }
    void ReloadSFX() { weaponShot(reloadSFX); }
    void BreathSFX1() { breathShot(breathe1); }
    void BreathSFX2();
    void BreathSFX3() { breathShot(breathe3); }

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    void movementShot(const Clip& clip) { if (MovementSounds) shot(clip); }
    void weaponShot(const Clip& clip) { if (WeaponSounds) shot(clip); }
    void breathShot(const Clip& clip) { if (BreathingSounds) shot(clip); }
    void shot(const Clip& clip);
    void stopMovement();
    void setFootSteps(bool on);
};

}  // namespace sl
