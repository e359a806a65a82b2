#pragma once
// A sound source on a scene object: one clip at a time (play, stop, loop, is playing, change clip),
// plus fire-and-forget one-shots of other clips. A spatial source is quieter with distance from the
// listener and panned towards its side; the audio system refreshes that every frame.
// It plays on the engine's AudioDevice service; without one it stays silent (reported once).
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace sl {

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing to a different clip stops the one playing (play() starts the new one); the same clip
    // again changes nothing.
    void setClip(std::shared_ptr<const AudioClip> clip);

    float volume = 1;         // 0..1, read every frame
    bool loop = false;        // applies from the next play()
    bool playOnEnable = false;
    bool spatial = false;
    float minDistance = 5;    // metres: full volume up to here
    float maxDistance = 60;   // silent beyond

    void play();  // restarts the clip if it is playing
    void stop();  // the clip and the one-shots
    bool isPlaying() const;  // the clip (not the one-shots)
    void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);

    // The audio system's per-frame refresh: volume, distance and pan of what this source plays.
    void refreshMix(float gain, float pan);
    float currentGain() const { return gain_; }  // distance fade of the last refresh
    VoiceId voice() const { return voice_; }      // the clip's voice (stale once it stops)

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioDevice* device();
    const AudioDevice* device() const;
    VoiceSettings settings(float scale, bool looping);

    std::shared_ptr<const AudioClip> clip_;
    VoiceId voice_;
    static constexpr int kOneShots = 8;
    std::array<VoiceId, kOneShots> oneShots_{};
    std::array<float, kOneShots> oneShotScale_{};
    int nextOneShot_ = 0;
    float gain_ = 1, pan_ = 0;
    bool warned_ = false;
};

}  // namespace sl
