/*
 * Checks and clamps what callers pass before handing it to the virtual hooks, so an implementation
 * receives finite volumes in 0..1, pans in -1..1 and voice ids that are not zero. An id may still
 * be stale; telling that is left to the hooks.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"
#include "engine/math/Math.h"

#include <cmath>

namespace sl {

namespace {
bool checked(float v, const char* what) {
    if (std::isfinite(v)) return true;
    Log::error("audio: refused a {} that is not finite", what);
    return false;
}
}  // namespace

VoiceId AudioDevice::play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    // The frame count is read here, so startVoice can rely on a clip that exists and has frames.
    if (!clip || clip->frameCount() == 0) return {};
    if (!checked(settings.volume, "volume") || !checked(settings.pan, "pan")) return {};
    VoiceSettings s = settings;
    s.volume = mathf::clamp01(s.volume);
    s.pan = mathf::clamp(s.pan, -1.0f, 1.0f);
    return startVoice(clip, s);
}

void AudioDevice::stop(VoiceId voice) {
    if (voice) stopVoice(voice);
}

bool AudioDevice::isPlaying(VoiceId voice) const { return voice && voicePlaying(voice); }

void AudioDevice::setVoiceMix(VoiceId voice, float volume, float pan) {
    if (!voice || !checked(volume, "volume") || !checked(pan, "pan")) return;
    mixVoice(voice, mathf::clamp01(volume), mathf::clamp(pan, -1.0f, 1.0f));
}

void AudioDevice::stopAll() { stopAllVoices(); }

void AudioDevice::setMasterVolume(float volume) {
    // A refused value leaves the previous master volume in force.
    if (!checked(volume, "master volume")) return;
    master_ = mathf::clamp01(volume);
    applyMasterVolume(master_);
}

}  // namespace sl
