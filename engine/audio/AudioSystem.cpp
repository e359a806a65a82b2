/*
 * Works out how loud and how far to one side each sound is for the current listener, and passes
 * that on every frame. Sources register themselves and are held as plain pointers; point sounds
 * live in a ring of 32 records. Both kinds get their first mix when they start and later ones from
 * onRender.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace sl {

namespace {
// The same distances as AudioSource's defaults; change them together.
constexpr float kPointMin = 5, kPointMax = 60;
}

void AudioListener::onEnable() {
    if (AudioSystem* s = engine().system<AudioSystem>()) s->setListener(this);
}

void AudioListener::onDisable() {
    if (AudioSystem* s = engine().system<AudioSystem>()) s->clearListener(this);
}

void AudioSystem::clearListener(AudioListener* listener) {
    // Disabling an older listener must not drop a newer one that has since replaced it.
    if (listener_.get() == listener) listener_.reset();
}

void AudioSystem::spatialMix(const Vector3& position, float minDistance, float maxDistance, float& gain,
                             float& pan) const {
    gain = 1;
    pan = 0;
    AudioListener* l = listener_.get();
    if (!l || !l->isActiveAndEnabled()) return;
    const Transform& ears = l->transform();
    const Vector3 offset = position - ears.position();
    const float d = offset.magnitude();
    minDistance = std::max(0.01f, minDistance);
    // With distances 5 and 60, a sound 20 m away gets 5 / 20 = 0.25, one at 60 m about 0.08, and
    // one just beyond gets 0. Taking the larger limit keeps full volume up to minDistance even
    // when maxDistance is smaller.
    if (d > std::max(maxDistance, minDistance)) {
        gain = 0;
    } else if (d > minDistance) {
        gain = minDistance / d;
    }
    // At the listener's own spot there is no direction to divide out, so pan stays 0. A sound
    // directly to the right gets 0.8, one straight ahead 0.
    if (d > 1e-4f) pan = 0.8f * Vector3::dot(offset / d, ears.right());
}

void AudioSystem::onRender(Engine& engine) {
    AudioDevice* device = engine.service<AudioDevice>();
    if (!device) return;
    // The clock moves first, so voices that end in this frame are already gone when the mixes are
    // refreshed.
    device->advance(engine.time().unscaledDeltaTime);
    for (AudioSource* s : sources_) {
        if (!s->isActiveAndEnabled()) continue;
        float gain = 1, pan = 0;
        if (s->spatial) spatialMix(s->transform().position(), s->minDistance, s->maxDistance, gain, pan);
        s->refreshMix(gain, pan);
    }
    for (PointSound& p : points_) {
        if (!device->isPlaying(p.voice)) continue;
        float gain, pan;
        spatialMix(p.position, kPointMin, kPointMax, gain, pan);
        device->setVoiceMix(p.voice, p.volume * gain, pan);
    }
}

VoiceId AudioSystem::playClipAtPoint(Engine& engine, const std::shared_ptr<const AudioClip>& clip,
                                     const Vector3& position, float volume) {
    AudioDevice* device = engine.service<AudioDevice>();
    if (!device || !clip || !position.isFinite()) return {};
    float gain, pan;
    spatialMix(position, kPointMin, kPointMax, gain, pan);
    const float v = mathf::clamp01(volume);
    const VoiceId voice = device->play(clip, {v * gain, pan, false});
    if (voice) {
        // The volume is stored without its gain, so each refresh fades from the original value.
        // The 33rd sound takes over the oldest record, and the displaced one plays on with its
        // last mix.
        points_[static_cast<std::size_t>(nextPoint_)] = {voice, position, v};
        nextPoint_ = (nextPoint_ + 1) % static_cast<int>(points_.size());
    }
    return voice;
}

void AudioSystem::add(AudioSource& source) {
    // Kept unique so that enabling twice doesn't refresh a source twice per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

}  // namespace sl
