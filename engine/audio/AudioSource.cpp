/*
 * Plays a component's clip and its one-shots on the engine's device, and keeps their voice ids so
 * they can be stopped or remixed later. Enabling registers the source with the audio system, whose
 * per-frame refreshMix supplies gain and pan; both are stored and reused when the next sound
 * starts. Disabling silences the source and takes it off the list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sl {

AudioDevice* AudioSource::device() {
    AudioDevice* d = engine().service<AudioDevice>();
    if (!d && !warned_) {
        warned_ = true;
        Log::warn("audio source on '{}': the engine has no audio device; it stays silent", gameObject().name());
    }
    return d;
}

const AudioDevice* AudioSource::device() const { return engine().service<AudioDevice>(); }

VoiceSettings AudioSource::settings(float scale, bool looping) {
    // A spatial sound starts at its place's volume, not at last frame's.
    if (spatial)
        if (AudioSystem* s = engine().system<AudioSystem>())
            s->spatialMix(transform().position(), minDistance, maxDistance, gain_, pan_);
    // The clamp comes before the distance gain, so an oversized volume can't cancel the fade:
    // volume 3 at gain 0.1 gives 0.1, not 0.3.
    return {mathf::clamp01(volume * scale) * gain_, pan_, looping};
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Asks for the service directly, as stop() does, so that the missing-device warning is kept
    // for attempts to play.
    if (AudioDevice* d = engine().service<AudioDevice>()) d->stop(voice_);
    voice_ = {};
    clip_ = std::move(clip);
}

void AudioSource::play() {
    AudioDevice* d = device();
    if (!d || !clip_) return;
    // Stopping first gives the old channel back before a new one is asked for. If the start fails,
    // voice_ becomes the empty id.
    d->stop(voice_);
    voice_ = d->play(clip_, settings(1, loop));
}

void AudioSource::stop() {
    AudioDevice* d = engine().service<AudioDevice>();
    if (!d) return;
    d->stop(voice_);
    voice_ = {};
    for (VoiceId& v : oneShots_) {
        d->stop(v);
        v = {};
    }
}

bool AudioSource::isPlaying() const {
    const AudioDevice* d = device();
    return d && d->isPlaying(voice_);
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    AudioDevice* d = device();
    if (!d || !clip) return;
    // A ring of recent one-shots: the oldest slot is forgotten (it plays on) when all are in use.
    oneShots_[static_cast<std::size_t>(nextOneShot_)] = d->play(clip, settings(volumeScale, false));
    oneShotScale_[static_cast<std::size_t>(nextOneShot_)] = volumeScale;
    // The ninth one-shot takes slot 0 again; the sound it displaces no longer follows refreshMix
    // or stop(). A dropped sound uses up a slot too, with an empty id.
    nextOneShot_ = (nextOneShot_ + 1) % kOneShots;
}

void AudioSource::refreshMix(float gain, float pan) {
    // Stored even without a device, since currentGain() and the next settings() read them.
    gain_ = gain;
    pan_ = pan;
    AudioDevice* d = engine().service<AudioDevice>();
    if (!d) return;
    if (d->isPlaying(voice_)) d->setVoiceMix(voice_, mathf::clamp01(volume) * gain, pan);
    for (int i = 0; i < kOneShots; ++i)
        if (d->isPlaying(oneShots_[static_cast<std::size_t>(i)]))
            d->setVoiceMix(oneShots_[static_cast<std::size_t>(i)],
                           mathf::clamp01(volume * oneShotScale_[static_cast<std::size_t>(i)]) * gain, pan);
}

void AudioSource::onEnable() {
    if (AudioSystem* s = engine().system<AudioSystem>()) s->add(*this);
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    stop();
    if (AudioSystem* s = engine().system<AudioSystem>()) s->remove(*this);
}

void AudioSource::onDestroy() {
    // Removing a source that onDisable already took out does nothing. The system holds plain
    // pointers, so none may outlast the component.
    if (AudioSystem* s = engine().system<AudioSystem>()) s->remove(*this);
}

}  // namespace sl
