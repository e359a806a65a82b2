// SDL2_mixer behind AudioDevice. Clips are converted once to the device's format and kept, with
// their chunks, for as long as the device lives.
#include "engine/audio/MixerAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace sl {

namespace {

class MixerAudioDevice final : public AudioDevice {
public:
    explicit MixerAudioDevice(int channels) : generations_(static_cast<std::size_t>(channels), 0) {}

    ~MixerAudioDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int channelCount() const override { return static_cast<int>(generations_.size()); }

    void prepare(const std::shared_ptr<const AudioClip>& clip) override {
        if (clip) chunkFor(clip);
    }

protected:
    VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) override {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return {};
        const int ch = Mix_PlayChannel(-1, chunk, s.loop ? -1 : 0);
        if (ch < 0 || ch >= channelCount()) return {};  // every channel busy
        const std::uint32_t gen = ++generations_[static_cast<std::size_t>(ch)];
        const VoiceId id = voiceId(ch, gen);
        mixVoice(id, s.volume, s.pan);
        return id;
    }

    void stopVoice(VoiceId id) override {
        if (current(id)) Mix_HaltChannel(voiceChannel(id));
    }

    bool voicePlaying(VoiceId id) const override { return current(id) && Mix_Playing(voiceChannel(id)) != 0; }

    void mixVoice(VoiceId id, float volume, float pan) override {
        if (!current(id)) return;
        const int ch = voiceChannel(id);
        Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        // Pan law: both sides full at the centre, one side only at either end.
        const float angle = (pan + 1) * 0.25f * 3.14159265f;  // 0 .. pi/2
        auto level = [](float gain) { return static_cast<Uint8>(std::lround(std::min(255.0f, 255.0f * 1.41421356f * gain))); };
        Mix_SetPanning(ch, level(std::cos(angle)), level(std::sin(angle)));
    }

    void applyMasterVolume(float volume) override { Mix_MasterVolume(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME))); }

    void stopAllVoices() override { Mix_HaltChannel(-1); }

private:
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive
        std::vector<Uint8> pcm;                 // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    bool current(VoiceId id) const {
        const int ch = voiceChannel(id);
        return ch >= 0 && ch < channelCount() && generations_[static_cast<std::size_t>(ch)] == voiceGeneration(id);
    }

    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) return it->second.chunk;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format,
                              static_cast<Uint8>(channels), rate) < 0) {
            Log::error("sound '{}': cannot be converted for the audio device: {}", clip->name(), SDL_GetError());
            chunks_[clip.get()] = {clip, {}, nullptr};
            return nullptr;
        }
        Chunk entry{clip, {}, nullptr};
        const int bytes = static_cast<int>(clip->samples().size() * sizeof(std::int16_t));
        entry.pcm.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(entry.pcm.data(), clip->samples().data(), static_cast<std::size_t>(bytes));
        cvt.buf = entry.pcm.data();
        cvt.len = bytes;
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::error("sound '{}': conversion failed: {}", clip->name(), SDL_GetError());
            chunks_[clip.get()] = {clip, {}, nullptr};
            return nullptr;
        }
        // The conversion asks for room for its worst case (len_mult times the clip: 4 for a mono
        // sound on our stereo device); a kept chunk holds only what it made (twice the clip).
        entry.pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
        entry.pcm.shrink_to_fit();
        entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
        Mix_Chunk* chunk = entry.chunk;
        chunks_[clip.get()] = std::move(entry);
        return chunk;
    }

    std::vector<std::uint32_t> generations_;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
};

// A machine without a sound card is normal (servers, containers, some laptops): the game runs
// silent, and says so once as a warning, not as an error and not on every attempt.
void reportNoSound(const char* what, const char* reason) {
    static bool reported = false;
    if (reported) {
        Log::debug("audio: {} ({}); still silent", what, reason);
        return;
    }
    reported = true;
    Log::warn("audio: {} ({}); the game runs silent", what, reason);
}

}  // namespace

std::unique_ptr<AudioDevice> openMixerAudioDevice(const MixerOptions& options) {
    if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportNoSound("no audio device", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
        reportNoSound("the mixer cannot open the device", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels = Mix_AllocateChannels(std::clamp(options.channels, 32, 255));
    Log::info("audio: {} mixing channels on the '{}' driver", channels, SDL_GetCurrentAudioDriver());
    return std::make_unique<MixerAudioDevice>(channels);
}

}  // namespace sl
