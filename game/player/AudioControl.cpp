/*
 * Drives the character's sounds along two separate paths. Each frame onUpdate chooses the movement
 * loop and the footsteps object from the AnimStates fields and the animator's ParkourState value.
 * One-shots arrive instead through the names bound in the constructor, pass one of three on/off
 * switches and end in shot(). Until onFirstFrame has found an AnimStates, the update can only
 * silence movement, not start it.
 */
#include "game/player/AudioControl.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "game/player/AnimStates.h"

namespace sl {

// The strings are the lookup keys, so changing one cuts off the events that use it, while the
// method behind it can be renamed freely.
AudioControl::AudioControl() {
    // Animation events call these by name.
    bindCall("PlaySFX", [this] { PlaySFX(); });
    bindCall("SwitchSFX", [this] { SwitchSFX(); });
    bindCall("SlidingSFX", [this] { SlidingSFX(); });
    bindCall("GetUpSFX", [this] { GetUpSFX(); });
    bindCall("VaultSFX", [this] { VaultSFX(); });
    bindCall("ClimbSFX", [this] { ClimbSFX(); });
    bindCall("FallSFX", [this] { FallSFX(); });
    bindCall("SwishSFX", [this] { SwishSFX(); });
    bindCall("SwashSFX", [this] { SwashSFX(); });
    bindCall("ReshaftSFX", [this] { ReshaftSFX(); });
    bindCall("UnloadSFX", [this] { UnloadSFX(); });
    bindCall("ReloadSFX", [this] { ReloadSFX(); });
    bindCall("BreathSFX1", [this] { BreathSFX1(); });
    bindCall("BreathSFX2", [this] { BreathSFX2(); });
    bindCall("BreathSFX3", [this] { BreathSFX3(); });
}

void AudioControl::onFirstFrame() {
    anim = gameObject().getComponentInChildren<Animator>();
    as_script = getComponent<AnimStates>();
}

// A missing source or an unassigned clip is skipped silently, so callers need not check either.
void AudioControl::shot(const Clip& clip) {
    if (AudioSource* source = m_AudioVfx.get(); source && clip) source->playOneShot(clip);
}

// Bypasses breathShot because the clip is started twice, on the shared source and at the
// character's position; the second works even without m_AudioVfx.
void AudioControl::BreathSFX2() {
    if (!BreathingSounds) return;
    shot(breathe2);
    if (AudioSystem* audio = engine().system<AudioSystem>(); audio && breathe2)
        audio->playClipAtPoint(engine(), breathe2, transform().position(), 1.0f);
}

void AudioControl::stopMovement() {
    if (AudioSource* m = Movement.get(); m && m->isPlaying()) m->stop();
}

void AudioControl::setFootSteps(bool on) {
    // Compares first so that the call made every frame reaches setActive only on a change.
    if (GameObject* steps = FootSteps.get(); steps && steps->activeSelf() != on) steps->setActive(on);
}

void AudioControl::onUpdate() {
    if (!MovementSounds) {
        stopMovement();
        setFootSteps(false);
        return;
    }
    const AnimStates* as = as_script.get();
    if (!as) return;
    if (as->Aggressive) {
        stopMovement();
        setFootSteps(false);
        return;
    }
    // Standing still stops only the loop below; the footsteps object stays on.
    setFootSteps(true);
    AudioSource* m = Movement.get();
    const Animator* a = anim.get();
    const float parkour = a ? a->getFloat("ParkourState") : 0.0f;
    if (parkour != 0 || (as->Speed == 0 && as->Direction == 0)) {
        stopMovement();
        return;
    }
    if (!m) return;
    if (as->InCover) {
        if (as->Direction == 0) return;
        // Cover always uses the walk clip, even while Sprint is set.
        m->setClip(walk);
        if (!m->isPlaying()) m->play();
        return;
    }
    if (!m->isPlaying()) m->play();
    // Aiming overrules sprinting: with both flags set the walk clip is chosen.
    m->setClip(as->Sprint && !as->Aiming ? sprint : walk);
}

void AudioControl::describeState(StateOut& out) const {
    const AudioSource* m = Movement.get();
    const bool playing = m && m->isPlaying();
    out.add("movement", !playing ? "silent" : m->clip() == sprint ? "sprint" : "walk");
    out.add("MovementSounds", MovementSounds);
    out.add("WeaponSounds", WeaponSounds);
    out.add("BreathingSounds", BreathingSounds);
    const GameObject* steps = FootSteps.get();
    out.add("FootSteps", steps && steps->activeSelf());
}

}  // namespace sl
