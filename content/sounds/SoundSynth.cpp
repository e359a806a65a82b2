/*
 * Makes sounds as plain float buffers: sources return a new buffer, envelopes and filters rewrite
 * it in place, mixing adds one buffer into another, and toClip turns the result into 16-bit audio.
 * Durations in seconds become sample counts through frames(), so they share one rounding rule.
 * Filter memory lasts for a single call, so filtering a sound in pieces differs from filtering it
 * whole. Noise sources advance the generator they are given, so the order of calls decides which
 * noise each one gets. Levels may pass 1 along the way; toClip clamps them at the end.
 */
#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace sl::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

// Never less than 1, even for zero or negative seconds, so a buffer from silence() is not empty
// and the fades never divide by zero. 0.5 s gives 22050.
int frames(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * kRate))); }
Buffer silence(float seconds) { return Buffer(static_cast<std::size_t>(frames(seconds)), 0.0f); }

float Rng::uniform() {
    // A xorshift step: a state of 0 would stay 0 for good, which is why the constructor replaces a
    // zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but stays
    // below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

Buffer whiteNoise(Rng& rng, float seconds) {
    Buffer b = silence(seconds);
    for (float& s : b) s = rng.signedUniform();
    return b;
}

Buffer brownNoise(Rng& rng, float seconds) {
    Buffer b = silence(seconds);
    float level = 0;
    for (float& s : b) {
        level = 0.995f * level + 0.05f * rng.signedUniform();  // leaky, so it never drifts away
        s = level;
    }
    normalize(b, 1);
    return b;
}

Buffer tone(float seconds, float fromHz, float toHz, Wave wave) {
    Buffer b = silence(seconds);
    const float n = static_cast<float>(b.size());
    // Counted in cycles and summed step by step, so the wave stays continuous while the frequency
    // glides; double keeps the rounding error small over long tones.
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Equal ratios in equal times: a glide from 100 to 400 Hz passes 200 Hz halfway. Neither
        // frequency may be 0.
        const float f = fromHz * std::pow(toHz / fromHz, static_cast<float>(i) / n);
        phase += f / kRate;
        const float p = static_cast<float>(phase - std::floor(phase));
        switch (wave) {
            case Wave::Sine: b[i] = std::sin(kTwoPi * p); break;
            case Wave::Square: b[i] = p < 0.5f ? 1.0f : -1.0f; break;
            case Wave::Saw: b[i] = 2 * p - 1; break;
            case Wave::Triangle: b[i] = p < 0.5f ? 4 * p - 1 : 3 - 4 * p; break;
        }
    }
    return b;
}

void decay(Buffer& b, float attack, float timeConstant) {
    const int a = frames(std::max(attack, 1.0f / kRate));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float rise = static_cast<int>(i) < a ? static_cast<float>(i) / static_cast<float>(a) : 1.0f;
        // The max holds the exponent at 0 during the attack; without it the exponential would
        // exceed 1 there. One timeConstant after the attack the level is about 0.37.
        b[i] *= rise * std::exp(-std::max(0.0f, t - attack) / timeConstant);
    }
}

void adsr(Buffer& b, float attack, float decayTime, float sustain, float release) {
    const float total = static_cast<float>(b.size()) / kRate;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float e;
        // A stage of zero length never meets its condition, so its division by zero is never
        // reached.
        if (t < attack) e = t / attack;
        else if (t < attack + decayTime) e = 1 - (1 - sustain) * (t - attack) / decayTime;
        else e = sustain;
        // Multiplies whatever stage is running, so a sound too short to reach its sustain still
        // fades out.
        if (t > total - release) e *= std::max(0.0f, (total - t) / release);
        b[i] *= e;
    }
}

void bumpEnvelope(Buffer& b, float peakAt) {
    const float n = static_cast<float>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float x = static_cast<float>(i) / n;
        const float u = x < peakAt ? x / peakAt : (1 - x) / (1 - peakAt);
        // Smoothstep: 0, 0.5 and 1 map to themselves, and the slope is 0 at both ends, so the
        // envelope has no corner at its peak.
        b[i] *= u * u * (3 - 2 * u);
    }
}

void fadeEdges(Buffer& b, float fadeIn, float fadeOut) {
    const int in = frames(fadeIn), out = frames(fadeOut);
    const int n = static_cast<int>(b.size());
    for (int i = 0; i < std::min(in, n); ++i) b[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
    for (int i = 0; i < std::min(out, n); ++i) b[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(out);
}

void tremolo(Buffer& b, float hz, float depth) {
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= 1 - depth * (0.5f + 0.5f * std::sin(kTwoPi * hz * static_cast<float>(i) / kRate));
}

void lowPass(Buffer& b, float cutoff) {
    const float a = 1 - std::exp(-kTwoPi * cutoff / kRate);
    float y = 0;
    for (float& s : b) s = y += a * (s - y);
}

void highPass(Buffer& b, float cutoff) {
    const float a = 1 - std::exp(-kTwoPi * cutoff / kRate);
    float low = 0;
    for (float& s : b) {
        // The low-passed copy is updated from the input before the next line overwrites it; what
        // remains is the part above the cutoff.
        low += a * (s - low);
        s -= low;
    }
}

namespace {
// One band-pass biquad step (constant peak gain), coefficients for centre `f` and quality `q`.
struct BandPass {
    // The last four are the two previous inputs and outputs. tune() leaves them alone, so a sweep
    // can change coefficients mid-sound without restarting the filter.
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void tune(float f, float q) {
        // The cap of 19845 Hz keeps the centre below half the sample rate, where the sine would
        // fall to 0.
        const float w = kTwoPi * std::min(f, 0.45f * kRate) / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    float step(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};
}  // namespace

void bandPass(Buffer& b, float centre, float q) {
    BandPass f;
    f.tune(centre, q);
    for (float& s : b) s = f.step(s);
}

void bandPassSweep(Buffer& b, float from, float to, float q) {
    BandPass f;
    const float n = static_cast<float>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Retuning every 32 samples, about 0.7 ms, avoids a pow, sine and cosine per sample.
        if (i % 32 == 0) f.tune(from * std::pow(to / from, static_cast<float>(i) / n), q);
        b[i] = f.step(b[i]);
    }
}

void lowPassSweep(Buffer& b, float from, float to) {
    const float n = static_cast<float>(b.size());
    float y = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float cutoff = from * std::pow(to / from, static_cast<float>(i) / n);
        y += (1 - std::exp(-kTwoPi * cutoff / kRate)) * (b[i] - y);
        b[i] = y;
    }
}

void softClip(Buffer& b, float drive) {
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : b) s = std::tanh(drive * s) * norm;
}

void mix(Buffer& into, const Buffer& sound, float at, float g) {
    // frames() returns at least 1, so one is taken off to let time 0 land on the first sample.
    const std::size_t start = static_cast<std::size_t>(std::max(0, frames(at) - 1));
    for (std::size_t i = 0; i < sound.size() && start + i < into.size(); ++i) into[start + i] += g * sound[i];
}

void mixWrapped(Buffer& into, const Buffer& sound, float at, float g) {
    if (into.empty()) return;
    const std::size_t start = static_cast<std::size_t>(std::max(0, frames(at) - 1));
    for (std::size_t i = 0; i < sound.size(); ++i) into[(start + i) % into.size()] += g * sound[i];
}

void gain(Buffer& b, float factor) {
    for (float& s : b) s *= factor;
}

float peakOf(const Buffer& b) {
    float p = 0;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

void normalize(Buffer& b, float peak) {
    const float p = peakOf(b);
    // A practically silent buffer stays as it is, since dividing by its peak would blow up to huge
    // gains.
    if (p > 1e-9f) gain(b, peak / p);
}

std::shared_ptr<const AudioClip> toClip(std::string name, const Buffer& b) {
    std::vector<std::int16_t> samples(b.size());
    // Clamping comes before the conversion because a sample of 1.2 would give 39320, which does
    // not fit in 16 bits.
    for (std::size_t i = 0; i < b.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f));
    return AudioClip::make(std::move(name), kRate, 1, std::move(samples));
}

}  // namespace sl::synth
