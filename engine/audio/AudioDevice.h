#pragma once
// The device that sounds are played on: a fixed set of mixing channels, each playing one clip at a
// volume and pan, once or looping. Registered with the engine as a service
// (engine.setService<AudioDevice>(device)); not owned by the engine.
//
// Implementations: openMixerAudioDevice (SDL2_mixer on SDL2's audio device) and NullAudioDevice
// (silent, for headless runs and tests, keeping track of what plays).
//
// A voice is one clip playing on one channel; its VoiceId goes stale when the clip ends, is stopped,
// or the channel is reused. Volumes are 0..1, pan -1 (left) .. 1 (right); a value that is not finite
// is refused with an error. The master volume (a sound on/off setting) scales every voice.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace sl {

struct VoiceId {
    std::uint32_t value = 0;  // 0: no voice
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
    float volume = 1;
    float pan = 0;
    bool loop = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts the clip on a free channel; an empty id when every channel is busy or the clip is empty.
    VoiceId play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings = {});
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    void setVoiceMix(VoiceId voice, float volume, float pan);
    void stopAll();

    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // Readies a clip so that its first play allocates nothing.
    virtual void prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
    virtual int channelCount() const = 0;
    // Lets `seconds` of playback pass; a real device plays in real time and ignores it.
    virtual void advance(float /*seconds*/) {}

protected:
    virtual VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual bool voicePlaying(VoiceId voice) const = 0;
    virtual void mixVoice(VoiceId voice, float volume, float pan) = 0;
    virtual void applyMasterVolume(float volume) = 0;
    virtual void stopAllVoices() = 0;

    // Voice ids: the channel in the low byte (plus one), its use count above.
    static VoiceId voiceId(int channel, std::uint32_t generation) {
        return {generation * 256u + static_cast<std::uint32_t>(channel) + 1u};
    }
    static int voiceChannel(VoiceId v) { return static_cast<int>(v.value % 256u) - 1; }
    static std::uint32_t voiceGeneration(VoiceId v) { return v.value / 256u; }

private:
    float master_ = 1;
};

}  // namespace sl
