#pragma once
// Animation clips: bone poses over time, float curves and root motion.
//
// A clip holds `sampleCount` poses evenly spaced over its length (the first at time 0, the last at
// `length`); the animator blends between neighbouring samples. A looping clip's last sample is its
// first again. Rotations and offsets are relative to each bone's rest pose: identity / zero leave the
// bone at rest. Curves are keyed on normalised clip time (0 at the start, 1 at the end) and write a
// float parameter of the animator while a state plays the clip. Root motion is the character's
// velocity in its own space (units per second, +Z forward) and its turn rate about up (degrees per
// second), either one value for the whole clip or one per sample.
// Clips are immutable once built and shared between animators (std::shared_ptr<const AnimationClip>).
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace sl {

struct CurveKey {
    float time = 0;  // normalised clip time, 0..1
    float value = 0;
};

// A piecewise-linear curve; before the first key it holds the first value, after the last the last.
struct ClipCurve {
    std::string parameter;  // the float parameter it writes
    std::vector<CurveKey> keys;  // ascending time
    float sample(float clipFraction) const;
};

struct BoneTrack {
    std::string bone;                  // object name of the bone under the animator's object
    std::vector<Quaternion> rotations;  // one per sample, relative to the rest rotation
    std::vector<Vector3> offsets;       // one per sample (local units), or empty: no offset
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    int sampleCount = 2;  // >= 2
    std::vector<BoneTrack> tracks;
    std::vector<ClipCurve> curves;
    std::vector<Vector3> rootVelocity;  // empty (none), one value, or one per sample
    std::vector<float> rootTurnRate;    // the same, degrees per second about up

    // Position within the clip for a state's normalised time: wraps for a looping clip, clamps
    // otherwise. Returns 0..1.
    float clipFraction(float normalizedTime) const;
    // The sample at or before `clipFraction` and the fraction of the way to the next one.
    void samplePosition(float clipFraction, int& index, float& toNext) const;

    Vector3 rootVelocityAt(float clipFraction) const;
    float rootTurnRateAt(float clipFraction) const;
    const ClipCurve* findCurve(std::string_view parameter) const;
    const BoneTrack* findTrack(std::string_view bone) const;

    // Empty when the clip is well formed, else what is wrong with it (for the load-time log).
    std::string problem() const;
};

}  // namespace sl
