#include "content/rig/clips/Stances.h"

#include <algorithm>

namespace sl::clips {

using B = HumanBone;

void relaxedStance(HumanPose& p) {
    p[B::LeftUpperArm] = {4, 0, -8};
    p[B::RightUpperArm] = {4, 0, 8};
    p[B::LeftLowerArm] = {-14, 0, 0};
    p[B::RightLowerArm] = {-14, 0, 0};
    p[B::LeftUpperLeg] = {-3, 0, -2};
    p[B::RightUpperLeg] = {-3, 0, 2};
    p[B::LeftLowerLeg] = {6, 0, 0};
    p[B::RightLowerLeg] = {6, 0, 0};
    p[B::LeftFoot] = {-3, 0, 0};
    p[B::RightFoot] = {-3, 0, 0};
    p.pelvisOffset = {0, -0.01f, 0};
}

void crouchStance(HumanPose& p) {
    p.pelvisOffset = {0, -0.42f, -0.05f};
    p[B::Pelvis] = {10, 0, 0};
    p[B::LeftUpperLeg] = {-85, 0, -10};
    p[B::RightUpperLeg] = {-85, 0, 10};
    p[B::LeftLowerLeg] = {115, 0, 0};
    p[B::RightLowerLeg] = {115, 0, 0};
    p[B::LeftFoot] = {-40, 0, 0};
    p[B::RightFoot] = {-40, 0, 0};
    p[B::Spine] = {18, 0, 0};
    p[B::Chest] = {8, 0, 0};
    p[B::Head] = {-22, 0, 0};
    p[B::LeftUpperArm] = {-35, 12, -12};
    p[B::RightUpperArm] = {-35, -12, 12};
    p[B::LeftLowerArm] = {-85, 0, 0};
    p[B::RightLowerArm] = {-85, 0, 0};
}

void applyGait(float phase, const Gait& g, HumanPose& p) {
    const float s = wave(phase);          // > 0 while the left thigh is ahead
    const float c = wave(phase, 1, 0.25f);  // > 0 while the left leg swings through
    const float leftThigh = -g.stride * s, rightThigh = g.stride * s;
    const float leftKnee = g.kneeBase + g.kneeLift * std::max(0.0f, c);
    const float rightKnee = g.kneeBase + g.kneeLift * std::max(0.0f, -c);
    p[B::LeftUpperLeg] = {leftThigh, 0, -2};
    p[B::RightUpperLeg] = {rightThigh, 0, 2};
    p[B::LeftLowerLeg] = {leftKnee, 0, 0};
    p[B::RightLowerLeg] = {rightKnee, 0, 0};
    // Feet stay near flat: they undo most of the thigh and knee, toes up while swinging.
    p[B::LeftFoot] = {-0.85f * (leftThigh + leftKnee) - 8 * std::max(0.0f, c), 0, 0};
    p[B::RightFoot] = {-0.85f * (rightThigh + rightKnee) - 8 * std::max(0.0f, -c), 0, 0};
    // Arms swing against the legs; the forward arm bends a little more.
    p[B::LeftUpperArm] = {g.armSwing * s, 0, -8};
    p[B::RightUpperArm] = {-g.armSwing * s, 0, 8};
    p[B::LeftLowerArm] = {-g.elbow - 0.4f * g.armSwing * std::max(0.0f, -s), 0, 0};
    p[B::RightLowerArm] = {-g.elbow - 0.4f * g.armSwing * std::max(0.0f, s), 0, 0};
    p[B::Pelvis] = {0, g.twist * s, 0};
    p[B::Spine] = {g.lean, -0.6f * g.twist * s, 0};
    p[B::Chest] = {0.3f * g.lean, -0.6f * g.twist * s, 0};
    p[B::Head] = {-0.6f * g.lean, 0, 0};
    p.soleLift = g.flight * std::max(0.0f, -wave(phase, 2, 0.25f));  // feet furthest apart
}

void applySideStep(float phase, float reach, float kneeLift, HumanPose& p) {
    // First half: the right leg reaches out; second half: the left leg follows it in.
    const float lead = bump(0.0f, 0.25f, 0.5f, phase), follow = bump(0.5f, 0.75f, 1.0f, phase);
    p[B::RightUpperLeg].z += reach * lead;
    p[B::RightUpperLeg].x -= 0.3f * kneeLift * lead;
    p[B::RightLowerLeg].x += kneeLift * lead;
    p[B::LeftUpperLeg].z += 0.5f * reach * follow;
    p[B::LeftUpperLeg].x -= 0.3f * kneeLift * follow;
    p[B::LeftLowerLeg].x += kneeLift * follow;
    p[B::Spine].z -= 3 * lead;  // a lean towards the step
}

void blendPose(HumanPose& a, const HumanPose& b, float t) {
    for (int i = 0; i < kHumanBoneCount; ++i) a.euler[i] = Vector3::lerp(a.euler[i], b.euler[i], t);
    a.pelvisOffset = Vector3::lerp(a.pelvisOffset, b.pelvisOffset, t);
}

}  // namespace sl::clips
