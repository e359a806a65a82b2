#pragma once
// The audio system: once per frame (in the render stage) it lets the device's clock run by the real
// frame time (sounds keep playing while the game is paused, as they would on a speaker), and
// refreshes the volume and pan of every enabled source and point sound from the listener's place.
//
// Distance law for spatial sounds: full volume up to minDistance, then minDistance / distance,
// silent beyond maxDistance; pan follows the side the sound is on, up to 0.8.
// Without an AudioListener, spatial sounds play at full volume, centred.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <array>
#include <memory>
#include <vector>

namespace sl {

class AudioSource;
class Engine;
class Transform;

// The ears: usually on the camera. The latest enabled one is used.
class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

class AudioSystem : public EngineSystem {
public:
    void onRender(Engine& engine) override;

    // Gain and pan of a sound at `position` for the current listener.
    void spatialMix(const Vector3& position, float minDistance, float maxDistance, float& gain, float& pan) const;

    // A free-standing sound at a world position, at `volume` (1: full), faded by distance like a
    // spatial source with the default distances; it plays out on its own.
    VoiceId playClipAtPoint(Engine& engine, const std::shared_ptr<const AudioClip>& clip, const Vector3& position,
                            float volume = 1);

    void add(AudioSource& source);
    void remove(AudioSource& source);
    void setListener(AudioListener* listener) { listener_ = listener; }
    void clearListener(AudioListener* listener);
    AudioListener* listener() const { return listener_.get(); }

private:
    struct PointSound {
        VoiceId voice;
        Vector3 position;
        float volume = 0;
    };
    std::vector<AudioSource*> sources_;
    std::array<PointSound, 32> points_{};
    int nextPoint_ = 0;
    Ref<AudioListener> listener_;
};

}  // namespace sl
