// Standing, walking, running, strafing, sprinting, backing off, crouching, falling and jumping.
// Root speeds (m/s) are what the player's controller blends over "SPD" and "DIR": walking at 1,
// running at 2 (the doubled input of the run toggle).
#include "content/rig/clips/GameClips.h"
#include "content/rig/clips/HumanPose.h"
#include "content/rig/clips/Stances.h"

namespace sl::clips {

namespace {

using B = HumanBone;

// Values are positional in the field order of Gait: stride, kneeLift, kneeBase, armSwing, elbow,
// lean, flight, twist. In kRun a knee peaks at 12 + 60 = 72 degrees as its leg swings through, and
// the body rises 0.03 m at most.
constexpr Gait kWalk{24, 32, 6, 16, 14, 3, 0, 5};
constexpr Gait kRun{38, 60, 12, 30, 50, 9, 0.03f, 7};
constexpr Gait kSprint{50, 85, 16, 45, 80, 16, 0.05f, 8};
constexpr Gait kCrouchWalk{16, 22, 0, 6, 40, 0, 0, 3};

// Captures the gait by value, because the returned function is kept in a recipe and some callers
// pass a temporary Gait. The backwards flag only reverses the limb cycle; the caller must also
// give a negative z velocity.
PoseFunction moving(const Gait& g, Vector3 velocity, bool backwards = false) {
    return [g, velocity, backwards](float phase, HumanPose& p) {
        applyGait(backwards ? 1 - phase : phase, g, p);
        // Has to follow applyGait, which writes the whole spine angle.
        if (backwards) p[B::Spine].x = -2;
        p.rootVelocity = velocity;
    };
}

// Velocity is given in the final direction of travel, so its x sign must agree with `left`.
PoseFunction strafing(float reach, float kneeLift, float lean, Vector3 velocity, bool left) {
    return [=](float phase, HumanPose& p) {
        HumanPose right;
        relaxedStance(right);
        // The side step adds to the angles already there, so the stance has to be laid down first.
        applySideStep(phase, reach, kneeLift, right);
        right[B::Spine].x += lean;
        right[B::LeftUpperArm].x += 6 * wave(phase, 2);
        right[B::RightUpperArm].x -= 6 * wave(phase, 2);
        // Mirroring flips the sideways speed too, so the right-hand step carries the mirror of it.
        right.rootVelocity = left ? Vector3{-velocity.x, velocity.y, velocity.z} : velocity;
        p = left ? mirrored(right) : right;
    };
}

// The cycle is added to the crouch instead of going through applyGait, which would overwrite the
// bent legs. The left thigh, for example, swings between -101 and -69 degrees around the stance's
// -85.
PoseFunction crouchMoving(Vector3 velocity, bool sideways, bool left, bool backwards) {
    return [=](float phase, HumanPose& p) {
        HumanPose q;
        crouchStance(q);
        if (sideways) {
            applySideStep(phase, 14, 20, q);
            if (left) q = mirrored(q);
        } else {
            const float s = wave(backwards ? 1 - phase : phase);
            q[B::LeftUpperLeg].x += -kCrouchWalk.stride * s;
            q[B::RightUpperLeg].x += kCrouchWalk.stride * s;
            // The knees can use the plain phase in both directions: a quarter-shifted wave is a
            // cosine, which has the same value at phase and 1 - phase.
            q[B::LeftLowerLeg].x += kCrouchWalk.kneeLift * std::max(0.0f, wave(phase, 1, 0.25f));
            q[B::RightLowerLeg].x += kCrouchWalk.kneeLift * std::max(0.0f, -wave(phase, 1, 0.25f));
        }
        // Set after any mirroring, so unlike in strafing the velocity is used exactly as passed.
        q.rootVelocity = velocity;
        p = q;
    };
}

}  // namespace

void addLocomotionClips(ClipLibrary& lib) {
    // Breathing, a small shift of weight and a glance around.
    addClip(lib, onFoot({"Idle", 3.0f, true, 25, [](float phase, HumanPose& p) {
                      relaxedStance(p);
                      p[B::Chest].x = 1.5f * wave(phase, 2);
                      // The head pitches against the chest, leaving about half a degree of nod at
                      // the peak of a breath. Whole numbers of cycles make the last sample equal
                      // the first, so the loop closes without a jump.
                      p[B::Head] = {-1.0f * wave(phase, 2), 6 * wave(phase, 1, 0.1f), 0};
                      // Only the sideways part is set here, as grounding decides the height.
                      p.pelvisOffset.x = 0.012f * wave(phase);
                      p[B::Spine].z = -1.2f * wave(phase);
                  }}));

    // Length and speed together fix the ground covered per loop: 1.6 m/s for 1.05 s is 1.68 m, or
    // 0.84 m a step. Changing one without the stride makes the feet slide.
    addClip(lib, onFoot({"WalkForward", 1.05f, true, 21, moving(kWalk, {0, 0, 1.6f})}));
    addClip(lib, onFoot({"RunForward", 0.7f, true, 17, moving(kRun, {0, 0, 3.4f})}));
    addClip(lib, onFoot({"Sprint", 0.6f, true, 17, moving(kSprint, {0, 0, 5.5f})}));
    // Lean is 0 because the chest and head angles scale with it, while the spine gets its own
    // value in moving.
    addClip(lib, onFoot({"WalkBackward", 1.1f, true, 21, moving(Gait{18, 26, 8, 10, 14, 0, 0, 4}, {0, 0, -1.2f}, true)}));
    addClip(lib, onFoot({"RunBackward", 0.8f, true, 17, moving(Gait{28, 45, 12, 18, 45, 0, 0.02f, 5}, {0, 0, -2.4f}, true)}));
    addClip(lib, onFoot({"StrafeRight", 0.9f, true, 17, strafing(16, 25, 2, {1.4f, 0, 0}, false)}));
    addClip(lib, onFoot({"StrafeLeft", 0.9f, true, 17, strafing(16, 25, 2, {-1.4f, 0, 0}, true)}));
    addClip(lib, onFoot({"RunStrafeRight", 0.6f, true, 17, strafing(26, 45, 6, {2.8f, 0, 0}, false)}));
    addClip(lib, onFoot({"RunStrafeLeft", 0.6f, true, 17, strafing(26, 45, 6, {-2.8f, 0, 0}, true)}));

    // The enemy's crouched stance near cover, standing and moving.
    addClip(lib, onFoot({"CrouchIdle", 3.0f, true, 17, [](float phase, HumanPose& p) {
                      crouchStance(p);
                      // Added to the stance's 8 degrees, so the chest moves between 6.5 and 9.5.
                      p[B::Chest].x += 1.5f * wave(phase, 2);
                      p[B::Head].y = 8 * wave(phase);
                  }}));
    addClip(lib, onFoot({"CrouchWalkForward", 1.1f, true, 21, crouchMoving({0, 0, 1.0f}, false, false, false)}));
    addClip(lib, onFoot({"CrouchWalkBackward", 1.2f, true, 21, crouchMoving({0, 0, -0.8f}, false, false, true)}));
    addClip(lib, onFoot({"CrouchStrafeRight", 1.0f, true, 17, crouchMoving({0.9f, 0, 0}, true, false, false)}));
    addClip(lib, onFoot({"CrouchStrafeLeft", 1.0f, true, 17, crouchMoving({-0.9f, 0, 0}, true, true, false)}));

    // In the air: arms out for balance, legs loosely bent, a slow paddle; some forward drift.
    addClip(lib, {"Fall", 0.8f, true, 17, [](float phase, HumanPose& p) {
                      const float s = wave(phase);
                      p[B::LeftUpperArm] = {-25 + 10 * s, 0, -70};
                      p[B::RightUpperArm] = {-25 - 10 * s, 0, 70};
                      p[B::LeftLowerArm] = {-30, 0, 0};
                      p[B::RightLowerArm] = {-30, 0, 0};
                      p[B::LeftUpperLeg] = {-35 + 12 * s, 0, -4};
                      p[B::RightUpperLeg] = {-15 - 12 * s, 0, 4};
                      p[B::LeftLowerLeg] = {55, 0, 0};
                      p[B::RightLowerLeg] = {35, 0, 0};
                      p[B::Spine].x = 6;
                      p[B::Head].x = 10;
                      p.rootVelocity = {0, 0, 1.0f};
                  }});
    // A running take-off: a short gather, the push, then knees tucked; the lift itself is physics'.
    addClip(lib, {"Jump", 0.5f, false, 17, [](float phase, HumanPose& p) {
                      // The two shapes overlap from 0.35 to 0.4, so the legs pass from the gather
                      // into the tuck without fully straightening. The tuck stays at 1 from 0.8
                      // on, so this non-looping clip ends with the left thigh at -70 and its knee
                      // at 90.
                      const float gather = bump(0.0f, 0.2f, 0.4f, phase), tuck = smooth(0.35f, 0.8f, phase);
                      p.pelvisOffset = {0, -0.12f * gather, 0};
                      p[B::LeftUpperLeg] = {-30 * gather - 70 * tuck, 0, -3};
                      p[B::RightUpperLeg] = {-10 * gather - 30 * tuck, 0, 3};
                      p[B::LeftLowerLeg] = {50 * gather + 90 * tuck, 0, 0};
                      p[B::RightLowerLeg] = {40 * gather + 50 * tuck, 0, 0};
                      p[B::LeftUpperArm] = {40 * gather - 60 * tuck, 0, -20};
                      p[B::RightUpperArm] = {40 * gather - 60 * tuck, 0, 20};
                      p[B::LeftLowerArm] = {-30, 0, 0};
                      p[B::RightLowerArm] = {-30, 0, 0};
                      p[B::Spine].x = 15 * gather + 5 * tuck;
                      p.rootVelocity = {0, 0, 4.0f};
                  }});
    // Riding a slide surface: low, side-on, arms out.
    addClip(lib, {"SlideDown", 1.0f, true, 9, [](float phase, HumanPose& p) {
                      p.pelvisOffset = {0, -0.25f, 0};
                      // Yaws add up along the spine: 35 - 25 - 10 brings the shoulders back to
                      // roughly straight ahead over turned hips, and the head ends about 10
                      // degrees to the left.
                      p[B::Pelvis].y = 35;
                      p[B::Spine] = {-8, -25, 0};
                      p[B::Chest].y = -10;
                      p[B::Head].y = -10;
                      // The opposite signs on the two arms make them rise and dip together.
                      p[B::LeftUpperArm] = {-20, 0, -65 + 4 * wave(phase)};
                      p[B::RightUpperArm] = {10, 0, 60 - 4 * wave(phase)};
                      p[B::LeftUpperLeg] = {-55, 0, -12};
                      p[B::RightUpperLeg] = {-25, 0, 12};
                      p[B::LeftLowerLeg] = {70, 0, 0};
                      p[B::RightLowerLeg] = {55, 0, 0};
                      p[B::LeftFoot] = {-15, 0, 0};
                      p[B::RightFoot] = {-30, 0, 0};
                      p.rootVelocity = {0, 0, 3.5f};
                  }});
}

}  // namespace sl::clips
