#pragma once
// A silent audio device for headless runs and tests. It behaves like the real one (the same number
// of channels, clips end after their duration, loops go on, the master volume is kept) with a clock
// that advance() moves, and it remembers what was played so that tests can assert it.
#include "engine/audio/AudioDevice.h"

#include <array>
#include <string_view>
#include <vector>

namespace sl {

class NullAudioDevice : public AudioDevice {
public:
    struct PlayRecord {
        std::shared_ptr<const AudioClip> clip;
        float volume = 0, pan = 0;
        bool loop = false;
        double time = 0;  // the device clock when it started
    };

    explicit NullAudioDevice(int channels = 48);

    int channelCount() const override { return static_cast<int>(voices_.size()); }
    void advance(float seconds) override;
    double clock() const { return clock_; }

    // Playing now.
    int playingCount() const;
    int playingCount(std::string_view clipName) const;
    float voiceVolume(VoiceId voice) const;  // 0 for a voice that is not playing
    float voicePan(VoiceId voice) const;

    // Every sound started so far, oldest first (the last kHistory of them), and the total count.
    static constexpr int kHistory = 256;
    std::vector<PlayRecord> history() const;
    int playCount(std::string_view clipName) const;  // within the kept history
    int totalPlays() const { return totalPlays_; }
    int droppedPlays() const { return droppedPlays_; }  // asked for while every channel was busy
    const PlayRecord* lastPlay() const;
    void clearHistory();

protected:
    VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void stopVoice(VoiceId voice) override;
    bool voicePlaying(VoiceId voice) const override;
    void mixVoice(VoiceId voice, float volume, float pan) override;
    void applyMasterVolume(float) override {}
    void stopAllVoices() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        float volume = 0, pan = 0;
        double endTime = 0;
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    std::vector<Voice> voices_;
    double clock_ = 0;
    std::array<PlayRecord, kHistory> history_;
    int historyStart_ = 0, historyCount_ = 0;
    int totalPlays_ = 0;
    int droppedPlays_ = 0;
};

}  // namespace sl
