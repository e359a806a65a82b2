// Samples the layers' states into one pose, the curve values and the root motion.
//
// Within a layer, the current state and a cross-fade target are summed with weights (1 - f) and f,
// and each blend tree's children by their blend weights. Rotations are summed on one hemisphere and
// normalised (a normalised weighted average, close to spherical interpolation for the small angles
// between neighbouring poses). Empty states contribute nothing: the layer then covers only the
// share of its weight held by states with motion. A layer above the base replaces what lies below
// it on the bones of its mask by (layer weight x that share).
#include "engine/anim/detail/AnimatorState.h"

#include <algorithm>

namespace sl::detail {

namespace {

Quaternion nlerp(const Quaternion& a, Quaternion b, float t) {
    if (Quaternion::dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

void accumulate(Quaternion& sum, Quaternion q, float w) {
    if (Quaternion::dot(sum, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    sum.x += q.x * w;
    sum.y += q.y * w;
    sum.z += q.z * w;
    sum.w += q.w * w;
}

// Adds one state, weighted, to the layer buffers; returns the weight it covered (0 for an empty state).
float addState(AnimatorState& s, const StateDef& st, float time, float speed, const std::vector<float>& childWeights,
               float weight, bool baseLayer) {
    if (weight <= 0 || st.motion.kind == MotionKind::None || st.motion.children.empty()) return 0;
    const AnimatorController& c = *s.controller;
    const std::size_t boneCount = c.bones.size();
    const std::size_t slotCount = c.curveSlots.size();
    for (std::size_t ci = 0; ci < st.motion.children.size(); ++ci) {
        const float w = weight * childWeights[ci];
        if (w <= 1e-6f) continue;
        const MotionChild& child = st.motion.children[ci];
        const AnimationClip& clip = *child.clip;
        const float fraction = clip.clipFraction(time);
        int i;
        float f;
        clip.samplePosition(fraction, i, f);
        for (std::size_t b = 0; b < boneCount; ++b) {
            const int tr = child.trackOfBone[b];
            if (tr < 0) {
                accumulate(s.layerRotation[b], Quaternion::identity(), w);
                continue;
            }
            const BoneTrack& track = clip.tracks[tr];
            accumulate(s.layerRotation[b], nlerp(track.rotations[i], track.rotations[i + 1], f), w);
            if (!track.offsets.empty())
                s.layerOffset[b] += (track.offsets[i] + (track.offsets[i + 1] - track.offsets[i]) * f) * w;
        }
        for (std::size_t slot = 0; slot < slotCount; ++slot) {
            const int cv = child.curveOfSlot[slot];
            const float v = cv < 0 ? c.parameters[c.curveSlots[slot]].defaultValue : clip.curves[cv].sample(fraction);
            s.curveLayer[slot] += v * w;
        }
        if (baseLayer) {
            s.rootVelocity += clip.rootVelocityAt(fraction) * (w * speed);
            s.rootTurnRate += clip.rootTurnRateAt(fraction) * (w * speed);
        }
    }
    return weight;
}

}  // namespace

void samplePose(AnimatorState& s) {
    const AnimatorController& c = *s.controller;
    const std::size_t boneCount = c.bones.size();
    const std::size_t slotCount = c.curveSlots.size();
    std::fill(s.poseRotation.begin(), s.poseRotation.end(), Quaternion::identity());
    std::fill(s.poseOffset.begin(), s.poseOffset.end(), Vector3::zero());
    for (std::size_t slot = 0; slot < slotCount; ++slot) s.curveValue[slot] = c.parameters[c.curveSlots[slot]].defaultValue;
    s.rootVelocity = Vector3::zero();
    s.rootTurnRate = 0;

    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const LayerDef& layer = c.layers[li];
        const LayerRuntime& lr = s.layers[li];
        if (lr.current < 0) continue;
        const bool base = li == 0;
        const float layerWeight = base ? 1.0f : lr.weight;
        if (layerWeight <= 0 && !base) continue;

        std::fill(s.layerRotation.begin(), s.layerRotation.begin() + static_cast<std::ptrdiff_t>(boneCount), Quaternion{0, 0, 0, 0});
        std::fill(s.layerOffset.begin(), s.layerOffset.begin() + static_cast<std::ptrdiff_t>(boneCount), Vector3::zero());
        std::fill(s.curveLayer.begin(), s.curveLayer.end(), 0.0f);

        const float fade = lr.next >= 0 ? mathf::clamp01(lr.fadeElapsed / std::max(lr.fadeDuration, 1e-6f)) : 0.0f;
        float covered = addState(s, layer.states[lr.current], lr.time, lr.speed, lr.currentChildWeights, 1 - fade, base);
        if (lr.next >= 0)
            covered += addState(s, layer.states[lr.next], lr.nextTime, lr.nextSpeed, lr.nextChildWeights, fade, base);
        if (covered <= 1e-6f) continue;

        const float blend = layerWeight * std::min(covered, 1.0f);
        const float inv = 1.0f / covered;
        for (std::size_t b = 0; b < boneCount; ++b) {
            if (!layer.boneInMask[b]) continue;
            const Quaternion q = s.layerRotation[b].normalized();
            const Vector3 o = s.layerOffset[b] * inv;
            if (blend >= 1) {
                s.poseRotation[b] = q;
                s.poseOffset[b] = o;
            } else {
                s.poseRotation[b] = nlerp(s.poseRotation[b], q, blend);
                s.poseOffset[b] = Vector3::lerp(s.poseOffset[b], o, blend);
            }
        }
        for (std::size_t slot = 0; slot < slotCount; ++slot)
            if (layer.ownsCurveSlot[slot]) s.curveValue[slot] = mathf::lerp(s.curveValue[slot], s.curveLayer[slot] * inv, blend);
    }
    for (std::size_t slot = 0; slot < slotCount; ++slot) s.values[c.curveSlots[slot]] = s.curveValue[slot];
}

}  // namespace sl::detail
