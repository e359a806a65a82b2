// Cover: facing the wall, crouched behind low cover and standing behind tall cover, still and moving
// along it, and the sprinting slides into cover ("SlideRHS" leads with the right leg, "SlideLHS" is
// its mirror). The slides are cover transitions: "ParkourState" 0.5 keeps input from firing or
// turning while they play, and the capsule is lowered through "ColY" and "ColH".
#include "content/rig/clips/GameClips.h"
#include "content/rig/clips/HumanPose.h"
#include "content/rig/clips/Stances.h"

namespace sl::clips {

namespace {

using B = HumanBone;

void standingCover(HumanPose& p) {
    relaxedStance(p);
    p[B::Spine].x = 6;
    p[B::LeftUpperLeg].x = -8;
    p[B::RightUpperLeg].x = -8;
    p[B::LeftLowerLeg].x = 14;
    p[B::RightLowerLeg].x = 14;
    p[B::LeftFoot].x = -5;
    p[B::RightFoot].x = -5;
    p[B::LeftUpperArm] = {-30, 15, -10};
    p[B::RightUpperArm] = {-30, -15, 10};
    p[B::LeftLowerArm] = {-80, 0, 0};
    p[B::RightLowerArm] = {-80, 0, 0};
    p.pelvisOffset = {0, -0.04f, 0};
}

PoseFunction coverIdle(bool crouched) {
    return [crouched](float phase, HumanPose& p) {
        if (crouched) crouchStance(p);
        else standingCover(p);
        p[B::Chest].x += 1.5f * wave(phase, 2);
        p[B::Head].y = 10 * wave(phase, 1, 0.2f);  // glances along the wall
    };
}

PoseFunction coverMove(bool crouched, bool left, float speed) {
    return [=](float phase, HumanPose& p) {
        HumanPose q;
        if (crouched) crouchStance(q);
        else standingCover(q);
        applySideStep(phase, crouched ? 14.0f : 18.0f, crouched ? 18.0f : 28.0f, q);
        q[B::Head].y = 25;  // looks where it is going
        q.rootVelocity = {left ? -speed : speed, 0, 0};  // mirroring flips it back to `speed`
        p = left ? mirrored(q) : q;
    };
}

void slideInto(float phase, HumanPose& p) {
    // Drop onto the left hip, right leg out ahead, lean back; then gather into the crouch.
    const float drop = smooth(0.0f, 0.18f, phase), gather = smooth(0.55f, 0.95f, phase);
    HumanPose slide;
    slide.pelvisOffset = {0, -0.55f, 0};
    slide[B::Pelvis] = {-15, 0, 10};
    slide[B::RightUpperLeg] = {-80, 0, 4};
    slide[B::RightLowerLeg] = {8, 0, 0};
    slide[B::RightFoot] = {-20, 0, 0};
    slide[B::LeftUpperLeg] = {-30, 0, -35};  // the other leg folded under, shin along the ground
    slide[B::LeftLowerLeg] = {125, 0, 0};
    slide[B::LeftFoot] = {-10, 0, 0};
    slide[B::Spine] = {-18, 0, 0};
    slide[B::Head] = {22, 0, 0};
    slide[B::LeftUpperArm] = {35, 0, -35};  // hand trailing on the ground
    slide[B::LeftLowerArm] = {-15, 0, 0};
    slide[B::RightUpperArm] = {-40, -10, 15};  // gun kept up
    slide[B::RightLowerArm] = {-80, 0, 0};
    HumanPose run;
    applyGait(0.25f, Gait{38, 60, 12, 30, 50, 9, 0, 7}, run);
    HumanPose crouch;
    crouchStance(crouch);
    p = run;
    blendPose(p, slide, drop);
    blendPose(p, crouch, gather);
    p.rootVelocity = {0, 0, 4.5f * (1 - smooth(0.05f, 0.6f, phase))};
}

}  // namespace

void addCoverClips(ClipLibrary& lib) {
    addClip(lib, onFoot({"CoverCrouchIdle", 3.0f, true, 17, coverIdle(true)}));
    addClip(lib, onFoot({"CoverStandIdle", 3.0f, true, 17, coverIdle(false)}));
    addClip(lib, onFoot({"CoverCrouchMoveRight", 0.9f, true, 17, coverMove(true, false, 1.1f)}));
    addClip(lib, onFoot({"CoverCrouchMoveLeft", 0.9f, true, 17, coverMove(true, true, -1.1f)}));
    addClip(lib, onFoot({"CoverStandMoveRight", 0.8f, true, 17, coverMove(false, false, 1.3f)}));
    addClip(lib, onFoot({"CoverStandMoveLeft", 0.8f, true, 17, coverMove(false, true, -1.3f)}));

    const std::vector<ClipCurve> slideCurves = {heldCurve("ParkourState", 0.5f, 0.9f), constantCurve("ColY", 0.5f),
                                                constantCurve("ColH", 0.95f), constantCurve("ColOff", 0)};
    addClip(lib, onFoot({"SlideRHS", 0.9f, false, 28, [](float phase, HumanPose& p) { slideInto(phase, p); }, slideCurves}));
    addClip(lib, onFoot({"SlideLHS", 0.9f, false, 28, [](float phase, HumanPose& p) {
                      HumanPose q;
                      slideInto(phase, q);
                      p = mirrored(q);
                  }, slideCurves}));
}

}  // namespace sl::clips
