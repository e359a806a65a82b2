/*
 * Turns pose functions into sampled animation clips and supplies the helpers they are shaped with.
 * bakeClip calls a recipe's function at even steps, optionally sets the pelvis height through
 * groundFeet, then splits the finished poses into one track per bone plus the root motion. The
 * wave, smooth, bump and mirrored helpers work on a phase or a pose, while the curve builders make
 * the parameter curves a recipe carries.
 */
#include "content/rig/clips/HumanPose.h"

#include "content/rig/HumanoidRig.h"

#include <algorithm>
#include <cmath>

namespace sl::clips {

AnimationClip bakeClip(const ClipRecipe& r) {
    AnimationClip clip;
    clip.name = r.name;
    clip.length = r.length;
    clip.loop = r.loop;
    clip.sampleCount = r.samples;
    clip.curves = r.curves;
    std::vector<HumanPose> poses(static_cast<std::size_t>(r.samples));
    for (int i = 0; i < r.samples; ++i) {
        // Phase runs from 0 to 1 inclusive: 17 samples give steps of 1/16. A single sample would
        // divide 0 by 0.
        r.pose(static_cast<float>(i) / static_cast<float>(r.samples - 1), poses[i]);
        if (r.grounded) groundFeet(poses[i]);
    }
    if (r.loop) poses.back() = poses.front();  // exact closure, whatever the function does at 1
    for (int b = 0; b < kHumanBoneCount; ++b) {
        BoneTrack track;
        track.bone = std::string(humanBoneName(static_cast<HumanBone>(b)));
        for (const HumanPose& p : poses) track.rotations.push_back(Quaternion::euler(p.euler[b]));
        if (b == static_cast<int>(HumanBone::Pelvis))
            for (const HumanPose& p : poses) track.offsets.push_back(p.pelvisOffset);
        clip.tracks.push_back(std::move(track));
    }
    bool moves = false, turns = false, varies = false;
    for (const HumanPose& p : poses) {
        moves |= p.rootVelocity.sqrMagnitude() > 0;
        turns |= p.turnRate != 0;
        varies |= !(p.rootVelocity == poses.front().rootVelocity) || p.turnRate != poses.front().turnRate;
    }
    if (moves || turns) {
        // A steady motion is stored as a single value; once velocity or turn rate differs from the
        // first sample, both lists get a value per sample. With no motion both stay empty.
        if (!varies) {
            if (moves) clip.rootVelocity = {poses.front().rootVelocity};
            if (turns) clip.rootTurnRate = {poses.front().turnRate};
        } else {
            for (const HumanPose& p : poses) {
                clip.rootVelocity.push_back(p.rootVelocity);
                clip.rootTurnRate.push_back(p.turnRate);
            }
        }
    }
    return clip;
}

// Walks each leg from hip to sole, compounding the rotations, and moves the pelvis so the lower
// sole ends at soleLift. At rest a sole is 0.95 below the pelvis, giving an offset of 0 without
// lift; bent legs reaching only 0.7 give -0.25. Any pelvisOffset.y set by the pose function is
// overwritten.
void groundFeet(HumanPose& p) {
    using P = HumanoidProportions;
    const Quaternion pelvis = Quaternion::euler(p[HumanBone::Pelvis]);
    auto soleHeight = [&](float side, HumanBone thighBone, HumanBone shinBone, HumanBone footBone) {
        const Vector3 hip = pelvis * Vector3{side * P::kHipSide, -P::kHipDrop, 0};
        const Quaternion thigh = pelvis * Quaternion::euler(p[thighBone]);
        const Vector3 knee = hip + thigh * Vector3{0, -P::kThigh, 0};
        const Quaternion shin = thigh * Quaternion::euler(p[shinBone]);
        const Vector3 ankle = knee + shin * Vector3{0, -P::kShin, 0};
        const Quaternion foot = shin * Quaternion::euler(p[footBone]);
        return (ankle + foot * P::kSole).y;  // relative to the pelvis
    };
    const float left = soleHeight(-1, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot);
    const float right = soleHeight(1, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot);
    p.pelvisOffset.y = p.soleLift - P::kPelvisHeight - std::min(left, right);
}

void addClip(ClipLibrary& library, const ClipRecipe& recipe) { library.add(bakeClip(recipe)); }

float wave(float phase, float cycles, float shift) { return std::sin(2.0f * kPi * (cycles * phase + shift)); }

// Equal or reversed edges make a step instead of a division by zero. Halfway gives 0.5; a quarter
// of the way gives 0.0625 * 2.5 = 0.156.
float smooth(float e0, float e1, float x) {
    if (e1 <= e0) return x < e0 ? 0.0f : 1.0f;
    const float t = mathf::clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float bump(float from, float peak, float to, float x) {
    if (x <= peak) return smooth(from, peak, x);
    return 1.0f - smooth(peak, to, x);
}

ClipCurve constantCurve(const std::string& parameter, float value) { return {parameter, {{0, value}, {1, value}}}; }

ClipCurve heldCurve(const std::string& parameter, float value, float holdUntil) {
    return {parameter, {{0, value}, {holdUntil, value}, {1, 0}}};
}

// The keys stay in order only if the window is at least two ramps long and lies within 0 to 1.
ClipCurve windowCurve(const std::string& parameter, float value, float from, float to, float ramp) {
    return {parameter, {{0, 0}, {from, 0}, {from + ramp, value}, {to - ramp, value}, {to, 0}, {1, 0}}};
}

ClipCurve keyedCurve(const std::string& parameter, std::vector<CurveKey> keys) { return {parameter, std::move(keys)}; }

HumanPose mirrored(const HumanPose& p) {
    using B = HumanBone;
    HumanPose m = p;
    auto flip = [](Vector3 e) { return Vector3{e.x, -e.y, -e.z}; };
    for (int b = 0; b < kHumanBoneCount; ++b) m.euler[b] = flip(p.euler[b]);
    const std::pair<B, B> pairs[] = {{B::LeftUpperArm, B::RightUpperArm}, {B::LeftLowerArm, B::RightLowerArm},
                                     {B::LeftHand, B::RightHand},         {B::LeftUpperLeg, B::RightUpperLeg},
                                     {B::LeftLowerLeg, B::RightLowerLeg}, {B::LeftFoot, B::RightFoot}};
    for (auto [l, r] : pairs) {
        // Reads from p, not m, since m[l] is already overwritten when m[r] is set. A left arm at
        // (-30, 15, -10) becomes a right arm at (-30, -15, 10).
        m[l] = flip(p[r]);
        m[r] = flip(p[l]);
    }
    m.pelvisOffset.x = -p.pelvisOffset.x;
    m.rootVelocity.x = -p.rootVelocity.x;
    m.turnRate = -p.turnRate;
    return m;
}

}  // namespace sl::clips
