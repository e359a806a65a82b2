#pragma once
// Sound synthesis on mono float buffers at 44.1 kHz: noise, tones, envelopes, filters and mixing.
// Everything is deterministic: noise comes from a seeded generator, so a recipe makes the same
// sound on every machine.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl::synth {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

int frames(float seconds);
Buffer silence(float seconds);

class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float uniform();  // 0 .. 1
    float signedUniform() { return 2 * uniform() - 1; }

private:
    std::uint32_t state_;
};

// --- Sources ---------------------------------------------------------------------------------------
Buffer whiteNoise(Rng& rng, float seconds);
Buffer brownNoise(Rng& rng, float seconds);  // deep rumble: integrated white noise, kept centred
enum class Wave { Sine, Square, Saw, Triangle };
// A tone gliding exponentially from `fromHz` to `toHz`.
Buffer tone(float seconds, float fromHz, float toHz, Wave wave = Wave::Sine);

// --- Envelopes (in place) --------------------------------------------------------------------------
void decay(Buffer& b, float attack, float timeConstant);  // linear rise, then exp(-t / timeConstant)
void adsr(Buffer& b, float attack, float decayTime, float sustain, float release);
void bumpEnvelope(Buffer& b, float peakAt);  // smooth rise to 1 at peakAt (fraction), smooth fall to 0
void fadeEdges(Buffer& b, float fadeIn, float fadeOut);
void tremolo(Buffer& b, float hz, float depth);

// --- Filters (in place) ----------------------------------------------------------------------------
void lowPass(Buffer& b, float cutoffHz);
void highPass(Buffer& b, float cutoffHz);
void bandPass(Buffer& b, float centreHz, float q);
// A low-pass whose cutoff glides exponentially from `fromHz` to `toHz` over the buffer.
void lowPassSweep(Buffer& b, float fromHz, float toHz);
void bandPassSweep(Buffer& b, float fromHz, float toHz, float q);
void softClip(Buffer& b, float drive);  // tanh saturation

// --- Combining -------------------------------------------------------------------------------------
void mix(Buffer& into, const Buffer& sound, float atSeconds, float gain);
// Mixes `sound` in at `atSeconds`, wrapping what runs past the end round to the start (for loops).
void mixWrapped(Buffer& into, const Buffer& sound, float atSeconds, float gain);
void gain(Buffer& b, float factor);
void normalize(Buffer& b, float peak);
float peakOf(const Buffer& b);

std::shared_ptr<const AudioClip> toClip(std::string name, const Buffer& b);

}  // namespace sl::synth
