// Reactions: the taunt, a hurt flinch, falling dead, and a punch.
#include "content/rig/clips/GameClips.h"
#include "content/rig/clips/HumanPose.h"
#include "content/rig/clips/Stances.h"

namespace sl::clips {

namespace {
using B = HumanBone;
}

void addReactionClips(ClipLibrary& lib) {
    // Chest out, left fist on the hip, the right hand beckoning twice a loop.
    addClip(lib, onFoot({"Taunt", 2.0f, true, 25, [](float t, HumanPose& p) {
                      relaxedStance(p);
                      p[B::Spine].x = -5;
                      p[B::Chest].x = -4;
                      p[B::Head] = {-6 + 4 * wave(t, 2), 10, -8};
                      p[B::LeftUpperArm] = {10, 0, -40};
                      p[B::LeftLowerArm] = {-100, 0, 0};
                      p[B::RightUpperArm] = {-80, -20, 10};
                      p[B::RightLowerArm] = {-55 - 35 * (0.5f + 0.5f * wave(t, 2)), 0, 0};
                      p[B::RightHand] = {-25 * (0.5f + 0.5f * wave(t, 2)), 0, 0};
                  }}));
    // Knocked back and recovering.
    addClip(lib, onFoot({"Hurt", 0.5f, false, 16, [](float t, HumanPose& p) {
                      relaxedStance(p);
                      const float hit = bump(0.0f, 0.15f, 1.0f, t);
                      p[B::Spine].x -= 15 * hit;
                      p[B::Chest].x -= 10 * hit;
                      p[B::Head].x -= 14 * hit;
                      p[B::LeftUpperArm].z -= 25 * hit;
                      p[B::RightUpperArm].z += 25 * hit;
                      p[B::LeftLowerArm].x -= 30 * hit;
                      p[B::RightLowerArm].x -= 30 * hit;
                      p[B::LeftLowerLeg].x += 15 * hit;
                      p[B::RightLowerLeg].x += 15 * hit;
                      p.pelvisOffset = {0, -0.05f * hit, -0.06f * hit};
                  }}));
    // Knees give, then the body falls on its back and lies still, arms flung out.
    addClip(lib, {"Dead", 1.6f, false, 33, [](float t, HumanPose& p) {
                      relaxedStance(p);
                      const float buckle = bump(0.0f, 0.15f, 0.5f, t), fall = smooth(0.12f, 0.6f, t);
                      const float ease = fall * fall;  // gravity: slow start, fast finish
                      p[B::LeftLowerLeg].x += 45 * buckle + 15 * fall;
                      p[B::RightLowerLeg].x += 35 * buckle + 25 * fall;
                      p[B::LeftUpperLeg].x -= 20 * buckle;
                      p[B::RightUpperLeg].x -= 15 * buckle;
                      p[B::Pelvis] = {-88 * ease, 0, 6 * ease};
                      p.pelvisOffset = {0, -0.06f * buckle - 0.78f * ease, -0.35f * ease};
                      p[B::Spine].x = 10 * buckle - 6 * fall;
                      p[B::Head] = {-12 * fall, 25 * fall, 0};
                      p[B::LeftUpperArm] = {-30 * fall, 0, -10 - 70 * fall};
                      p[B::RightUpperArm] = {-40 * fall, 0, 10 + 60 * fall};
                      p[B::LeftLowerArm].x = -14 - 30 * fall;
                      p[B::RightLowerArm].x = -14 - 15 * fall;
                  }});
    // A right jab from a guard, the shoulders turning into it.
    addClip(lib, onFoot({"Punch", 0.6f, false, 19, [](float t, HumanPose& p) {
                      relaxedStance(p);
                      const float jab = bump(0.1f, 0.35f, 0.8f, t);
                      p[B::LeftUpperArm] = {-50, 25, -10};
                      p[B::LeftLowerArm] = {-115, 0, 0};
                      p[B::RightUpperArm] = {-50 - 38 * jab, -10, 10};
                      p[B::RightLowerArm] = {-115 + 110 * jab, 0, 0};
                      p[B::Chest].y = 15 - 40 * jab;  // the right shoulder turns forwards into the blow
                      p[B::Spine].x = 8;
                      p[B::LeftUpperLeg].x = -15;  // left foot forward in the stance
                      p[B::LeftLowerLeg].x = 18;
                      p[B::RightLowerLeg].x = 12;
                  }}));
}

}  // namespace sl::clips
