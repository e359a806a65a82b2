/*
 * Evaluates animation clips at a point in time and checks that their data is well formed. A
 * state's running time first goes through clipFraction, and the resulting fraction feeds the
 * curves, the sample lookup and the root motion. Sampling trusts the sizes and key order that
 * problem() checks, so a clip should pass that check before it is played.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace sl {

float ClipCurve::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Curves have a handful of keys: a linear walk beats a binary search here.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& b = keys[i];
        // Two keys at the same time make a step: with values 0 then 1 at time 0.5, sampling at 0.5
        // gives 0 and just after it starts from 1.
        if (t <= b.time) {
            const CurveKey& a = keys[i - 1];
            const float span = b.time - a.time;
            if (span <= 0) return b.value;
            return a.value + (b.value - a.value) * ((t - a.time) / span);
        }
    }
    // A NaN time fails every comparison above and ends here.
    return keys.back().value;
}

float AnimationClip::clipFraction(float normalizedTime) const {
    if (!std::isfinite(normalizedTime)) return 0;
    if (loop) {
        // Floor rather than truncation makes negative times wrap too: 2.25 gives 0.25 and -0.25
        // gives 0.75.
        float f = normalizedTime - std::floor(normalizedTime);
        return f < 0 ? 0 : f;
    }
    return mathf::clamp01(normalizedTime);
}

void AnimationClip::samplePosition(float fraction, int& index, float& toNext) const {
    // There is one interval fewer than samples: with 5 samples, fraction 0.6 gives 2.4, so index 2
    // and 0.4 of the way on.
    const float u = mathf::clamp01(fraction) * static_cast<float>(sampleCount - 1);
    index = static_cast<int>(u);
    if (index >= sampleCount - 1) {
        // The end is expressed as the last interval fully crossed, so callers can read index + 1
        // without a bounds check. This needs at least 2 samples.
        index = sampleCount - 2;
        toNext = 1;
        return;
    }
    toNext = u - static_cast<float>(index);
}

namespace {
// A series longer than one value must have sampleCount entries, because the index comes from the
// clip and not from the series.
template <typename T>
T sampleSeries(const AnimationClip& clip, const std::vector<T>& series, float fraction, T none) {
    if (series.empty()) return none;
    if (series.size() == 1) return series.front();
    int i;
    float f;
    clip.samplePosition(fraction, i, f);
    return series[i] + (series[i + 1] - series[i]) * f;
}
}  // namespace

Vector3 AnimationClip::rootVelocityAt(float fraction) const {
    return sampleSeries(*this, rootVelocity, fraction, Vector3::zero());
}

float AnimationClip::rootTurnRateAt(float fraction) const { return sampleSeries(*this, rootTurnRate, fraction, 0.0f); }

const ClipCurve* AnimationClip::findCurve(std::string_view parameter) const {
    for (const auto& c : curves)
        if (c.parameter == parameter) return &c;
    return nullptr;
}

const BoneTrack* AnimationClip::findTrack(std::string_view bone) const {
    for (const auto& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

std::string AnimationClip::problem() const {
    if (name.empty()) return "the clip has no name";
    // The negated comparison catches NaN, and the second test catches infinity.
    if (!(length > 0) || !std::isfinite(length)) return "length must be a positive number of seconds";
    if (sampleCount < 2) return "a clip needs at least 2 samples";
    // Converted only after the check above, as a negative count would become a huge unsigned one.
    const std::size_t n = static_cast<std::size_t>(sampleCount);
    for (const auto& t : tracks) {
        if (t.rotations.size() != n) return "track '" + t.bone + "' has a rotation count other than the sample count";
        if (!t.offsets.empty() && t.offsets.size() != n)
            return "track '" + t.bone + "' has an offset count other than the sample count";
        // One NaN or infinite component makes the whole sum non-finite, so a single test covers
        // all four.
        for (const auto& q : t.rotations)
            if (!std::isfinite(q.x + q.y + q.z + q.w)) return "track '" + t.bone + "' has a rotation that is not finite";
        for (const auto& o : t.offsets)
            if (!o.isFinite()) return "track '" + t.bone + "' has an offset that is not finite";
    }
    for (const auto& c : curves) {
        if (c.keys.empty()) return "curve '" + c.parameter + "' has no keys";
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (!std::isfinite(c.keys[i].time) || !std::isfinite(c.keys[i].value))
                return "curve '" + c.parameter + "' has a key that is not finite";
            // Equal times are allowed; only a step backwards is an error.
            if (i > 0 && c.keys[i].time < c.keys[i - 1].time)
                return "curve '" + c.parameter + "' has keys out of time order";
        }
    }
    if (rootVelocity.size() > 1 && rootVelocity.size() != n) return "root velocity count is neither 1 nor the sample count";
    if (rootTurnRate.size() > 1 && rootTurnRate.size() != n) return "root turn count is neither 1 nor the sample count";
    return {};
}

}  // namespace sl
