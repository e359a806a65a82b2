#pragma once
// Stances shared by several clips: the relaxed stand, the walking and running gait, the crouch.
#include "content/rig/clips/HumanPose.h"

namespace sl::clips {

// Standing at ease: arms a little out and bent, knees soft.
void relaxedStance(HumanPose& p);

// Low crouch behind cover or in an enemy's cover stance: knees deep, back bent, arms close.
void crouchStance(HumanPose& p);

// A leg-and-arm cycle over one stride (two steps). At phase 0 the left leg passes under the body
// swinging forwards. Meant for grounded clips (the pelvis height comes from the legs).
struct Gait {
    float stride;    // thigh swing either side, degrees
    float kneeLift;  // extra knee bend while a leg swings through
    float kneeBase;  // knee bend on the standing leg
    float armSwing;  // upper arm swing either side
    float elbow;     // elbow bend
    float lean;      // forward lean of the spine
    float flight;    // a runner's height off the ground as the feet pass furthest apart, metres
    float twist;     // pelvis turn with the stride
};
void applyGait(float phase, const Gait& g, HumanPose& p);

// A sideways step cycle towards the character's right (mirror it for the left).
void applySideStep(float phase, float reach, float kneeLift, HumanPose& p);

// Blends every angle and offset of `b` into `a` by t (0: a, 1: b).
void blendPose(HumanPose& a, const HumanPose& b, float t);

}  // namespace sl::clips
