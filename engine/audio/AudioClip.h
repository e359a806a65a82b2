#pragma once
// A sound: 16-bit PCM samples, mono or stereo (interleaved), at a sample rate. Immutable and shared
// (std::shared_ptr<const AudioClip>) by the sources that play it; devices convert it once, on first
// use or when prepared.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip {
public:
    // A clip from samples; nullptr (and an error naming the clip) when the format is not one of
    // 1 or 2 channels at 8000..192000 Hz with whole frames.
    static std::shared_ptr<const AudioClip> make(std::string name, int sampleRate, int channels,
                                                 std::vector<std::int16_t> samples);
    // Reads a 16-bit PCM WAV file; nullptr (and an error naming the file and the bad field) when it
    // is not one. `name` defaults to the file's stem.
    static std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& file, std::string name = {});
    // Writes this clip as a 16-bit PCM WAV file; false (and an error) when it cannot.
    bool writeWav(const std::filesystem::path& file) const;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int frameCount() const { return static_cast<int>(samples_.size()) / channels_; }
    float duration() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }  // seconds

    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace sl
