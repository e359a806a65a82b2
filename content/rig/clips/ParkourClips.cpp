// Parkour: vaulting a low obstacle ("Vault1"), climbing a tall one ("Climb"), stepping up onto a
// waist-high one ("GetUp"), and ladders. Each carries "ParkourState" (1 over obstacles, which also
// ends cover; 0.3 on ladders), the capsule's centre height "ColY" and height "ColH", and "ColOff" (1
// while the capsule must be off so the body can pass over the obstacle). The left hand reaches the
// obstacle's top at about 0.05-0.2 of each obstacle clip, where the game pins it by a match target;
// the rise and travel are root motion.
#include "content/rig/clips/GameClips.h"
#include "content/rig/clips/HumanPose.h"
#include "content/rig/clips/Stances.h"

namespace sl::clips {

namespace {

using B = HumanBone;

std::vector<ClipCurve> obstacleCurves(float colY, float colH, float offFrom, float offTo) {
    return {heldCurve("ParkourState", 1, 0.85f), constantCurve("ColY", colY), constantCurve("ColH", colH),
            windowCurve("ColOff", 1, offFrom, offTo)};
}

void vault(float t, HumanPose& p) {
    const float reach = smooth(0.0f, 0.15f, t), swing = bump(0.15f, 0.35f, 0.62f, t), land = bump(0.55f, 0.7f, 0.92f, t);
    applyGait(0.25f, Gait{30, 50, 10, 20, 40, 8, 0, 6}, p);
    HumanPose over;
    over[B::LeftUpperArm] = {-55, 10, -10};  // hand planted on the top
    over[B::LeftLowerArm] = {-10, 0, 0};
    over[B::RightUpperArm] = {-20, 0, 60};   // out for balance
    over[B::RightLowerArm] = {-40, 0, 0};
    over[B::Spine] = {20, 0, 14};            // leaning onto the hand
    over[B::LeftUpperLeg] = {-80, 0, 30};    // legs tucked and swung past on the right
    over[B::RightUpperLeg] = {-75, 0, 35};
    over[B::LeftLowerLeg] = {95, 0, 0};
    over[B::RightLowerLeg] = {85, 0, 0};
    HumanPose landing;
    relaxedStance(landing);
    landing.pelvisOffset = {0, -0.15f, 0};
    landing[B::LeftUpperLeg].x = -35;
    landing[B::RightUpperLeg].x = -20;
    landing[B::LeftLowerLeg].x = 50;
    landing[B::RightLowerLeg].x = 40;
    landing[B::Spine].x = 15;
    HumanPose reaching = p;
    reaching[B::LeftUpperArm] = {-55, 10, -10};
    reaching[B::Spine].x = 18;
    blendPose(p, reaching, reach);
    blendPose(p, over, swing);
    blendPose(p, landing, land);
    const float up = smooth(0.04f, 0.1f, t) * (1 - smooth(0.32f, 0.38f, t));
    const float down = smooth(0.42f, 0.48f, t) * (1 - smooth(0.68f, 0.74f, t));
    p.rootVelocity = {0, 2.0f * (up - down), 3.0f};
}

void climb(float t, HumanPose& p) {
    const float reach = smooth(0.0f, 0.15f, t), pull = smooth(0.15f, 0.5f, t), knee = bump(0.4f, 0.6f, 0.8f, t),
                stand = smooth(0.75f, 1.0f, t);
    relaxedStance(p);
    HumanPose hanging;
    hanging[B::LeftUpperArm] = {-165, 0, -10};
    hanging[B::RightUpperArm] = {-165, 0, 10};
    hanging[B::LeftLowerArm] = {-10, 0, 0};
    hanging[B::RightLowerArm] = {-10, 0, 0};
    hanging[B::Head] = {-25, 0, 0};
    HumanPose pulled;
    pulled[B::LeftUpperArm] = {-40, 0, -35};  // pushing down on the ledge
    pulled[B::RightUpperArm] = {-40, 0, 35};
    pulled[B::LeftLowerArm] = {-90, 0, 0};
    pulled[B::RightLowerArm] = {-90, 0, 0};
    pulled[B::Spine] = {35, 0, 0};
    pulled[B::RightUpperLeg] = {-100 * knee, 0, 0};  // a knee onto the top
    pulled[B::RightLowerLeg] = {110 * knee, 0, 0};
    pulled[B::LeftLowerLeg] = {20, 0, 0};
    HumanPose standing;
    relaxedStance(standing);
    blendPose(p, hanging, reach);
    blendPose(p, pulled, pull);
    blendPose(p, standing, stand);
    const float rise = smooth(0.1f, 0.16f, t) * (1 - smooth(0.52f, 0.6f, t));
    const float onto = smooth(0.5f, 0.6f, t) * (1 - smooth(0.85f, 0.95f, t));
    p.rootVelocity = {0, 2.3f * rise + 0.3f * onto, 1.2f * onto};
}

void stepUp(float t, HumanPose& p) {
    const float push = bump(0.0f, 0.2f, 0.6f, t), knee = bump(0.1f, 0.35f, 0.7f, t), stand = smooth(0.6f, 1.0f, t);
    relaxedStance(p);
    HumanPose up;
    up[B::LeftUpperArm] = {-45, 10, -10};  // hand pressing on the top
    up[B::LeftLowerArm] = {-15, 0, 0};
    up[B::RightUpperArm] = {-30, 0, 30};
    up[B::Spine] = {25, 0, 8};
    up[B::RightUpperLeg] = {-95 * knee, 0, 0};
    up[B::RightLowerLeg] = {100 * knee, 0, 0};
    up[B::LeftLowerLeg] = {15, 0, 0};
    blendPose(p, up, push);
    HumanPose standing;
    relaxedStance(standing);
    blendPose(p, standing, stand);
    const float rise = smooth(0.12f, 0.18f, t) * (1 - smooth(0.45f, 0.52f, t));
    const float onto = smooth(0.3f, 0.4f, t) * (1 - smooth(0.85f, 0.95f, t));
    p.rootVelocity = {0, 1.6f * rise, 1.4f * onto};
}

void ladder(float t, HumanPose& p) {
    // Opposite hand and foot climb together, one rung per half cycle.
    const float s = wave(t);
    p[B::LeftUpperArm] = {-150 + 22 * s, 0, -8};
    p[B::RightUpperArm] = {-150 - 22 * s, 0, 8};
    p[B::LeftLowerArm] = {-35 - 20 * s, 0, 0};
    p[B::RightLowerArm] = {-35 + 20 * s, 0, 0};
    p[B::LeftUpperLeg] = {-45 - 25 * s, 0, -4};
    p[B::RightUpperLeg] = {-45 + 25 * s, 0, 4};
    p[B::LeftLowerLeg] = {70 + 25 * s, 0, 0};
    p[B::RightLowerLeg] = {70 - 25 * s, 0, 0};
    p[B::LeftFoot] = {-20, 0, 0};
    p[B::RightFoot] = {-20, 0, 0};
    p[B::Head].x = -10;
    p.pelvisOffset = {0, 0, -0.08f};
    p.rootVelocity = {0, 0.9f, 0};
}

}  // namespace

void addParkourClips(ClipLibrary& lib) {
    addClip(lib, {"Vault1", 1.1f, false, 34, vault, obstacleCurves(1.1f, 0.9f, 0.08f, 0.75f)});
    addClip(lib, {"Climb", 1.8f, false, 37, climb, obstacleCurves(1.0f, 1.0f, 0.1f, 0.85f)});
    addClip(lib, {"GetUp", 1.0f, false, 26, stepUp, obstacleCurves(1.0f, 1.2f, 0.1f, 0.6f)});

    const std::vector<ClipCurve> onLadder = {constantCurve("ParkourState", 0.3f), constantCurve("ColY", 0.9f),
                                             constantCurve("ColH", 1.76f), constantCurve("ColOff", 0)};
    addClip(lib, {"LadderUp", 1.0f, true, 17, ladder, onLadder});
    // Over the top of the ladder: up, then forwards onto the landing, the capsule off at the lip.
    addClip(lib, {"LadderTop", 1.2f, false, 25, [](float t, HumanPose& p) {
                      ladder(0, p);
                      HumanPose standing;
                      relaxedStance(standing);
                      blendPose(p, standing, smooth(0.3f, 0.95f, t));
                      const float up = 1 - smooth(0.45f, 0.55f, t), on = smooth(0.35f, 0.45f, t) * (1 - smooth(0.85f, 0.95f, t));
                      p.rootVelocity = {0, 1.3f * up, 1.1f * on};
                  }, {heldCurve("ParkourState", 0.3f, 0.85f), constantCurve("ColY", 0.9f), constantCurve("ColH", 1.76f),
                      windowCurve("ColOff", 1, 0.05f, 0.6f)}});
}

}  // namespace sl::clips
