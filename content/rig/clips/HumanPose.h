#pragma once
// Procedural humanoid clips: a pose function of the clip's phase (0 at the start, 1 at the end) is
// sampled into an AnimationClip.
//
// Angles are degrees relative to the rig's rest stance (standing straight, arms hanging), as Euler
// (x = pitch, y = yaw, z = roll) in each bone's space. With the rig's axes:
//   spine, chest, neck, head: +x leans forward, +y turns right, +z tilts to the left
//   upper arm / upper leg:    -x swings forward, +x back; roll -z lifts a left limb out, +z a right one
//   lower arm:                -x bends the elbow (forearm forwards and up)
//   lower leg:                +x bends the knee (shin backwards)
//   foot:                     -x lifts the toes
// The pelvis offset moves the whole body (y < 0 crouches). Root motion is the character's velocity in
// its own space (m/s, +z forward) and its turn rate (deg/s).
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/Humanoid.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace sl::clips {

struct HumanPose {
    std::array<Vector3, kHumanBoneCount> euler{};
    Vector3 pelvisOffset;
    Vector3 rootVelocity;
    float turnRate = 0;
    float soleLift = 0;  // grounded clips: height of the lower sole (a runner's moment in the air)
    Vector3& operator[](HumanBone b) { return euler[static_cast<int>(b)]; }
    const Vector3& operator[](HumanBone b) const { return euler[static_cast<int>(b)]; }
};

using PoseFunction = std::function<void(float phase, HumanPose& pose)>;

struct ClipRecipe {
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    int samples = 17;
    PoseFunction pose{};
    std::vector<ClipCurve> curves{};
    bool grounded = false;  // on foot: the pelvis height is set so that the lower sole is on the ground
};

AnimationClip bakeClip(const ClipRecipe& recipe);
// Sets the pelvis height so that the lower of the two soles is `soleLift` above the ground, from the
// leg angles and the rig's proportions.
void groundFeet(HumanPose& pose);
void addClip(ClipLibrary& library, const ClipRecipe& recipe);
inline ClipRecipe onFoot(ClipRecipe r) {
    r.grounded = true;
    return r;
}

// Shapes over a phase.
float wave(float phase, float cycles = 1, float shift = 0);  // sin(2 pi (cycles phase + shift))
float smooth(float edge0, float edge1, float x);              // 0 before edge0, 1 after edge1, eased between
float bump(float from, float peak, float to, float x);       // eased 0 -> 1 -> 0 over [from, to]

// Curve builders (keys in normalised clip time).
ClipCurve constantCurve(const std::string& parameter, float value);
// `value` from 0 until `holdUntil`, falling to 0 at 1 (non-zero from the very start).
ClipCurve heldCurve(const std::string& parameter, float value, float holdUntil);
// 0, then `value` between `from` and `to`, then 0 (steps over `ramp`).
ClipCurve windowCurve(const std::string& parameter, float value, float from, float to, float ramp = 0.02f);
ClipCurve keyedCurve(const std::string& parameter, std::vector<CurveKey> keys);

// Mirrors a pose left to right (left limbs swap with right, yaw and roll change sign).
HumanPose mirrored(const HumanPose& pose);

}  // namespace sl::clips
