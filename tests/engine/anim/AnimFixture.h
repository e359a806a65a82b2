#pragma once
// A small humanoid-shaped rig, clips made to order and controllers from JSON text, for the
// animator's tests. Every bone rests with identity rotation, so world rotations are easy to read.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animtest {

using namespace sl;

inline constexpr float kFrame = 1.0f / 60.0f;

// A clip that holds one pose on the listed bones (euler degrees), with optional curves and root motion.
using BonePoses = std::vector<std::pair<std::string, Vector3>>;  // bone, euler degrees
struct ClipSpec {
    ClipSpec(std::string name_, float length_, bool loop_, BonePoses pose_, BonePoses poseEnd_ = {},
             std::vector<ClipCurve> curves_ = {}, Vector3 rootVelocity_ = {}, float turnRate_ = 0)
        : name(std::move(name_)), length(length_), loop(loop_), pose(std::move(pose_)), poseEnd(std::move(poseEnd_)),
          curves(std::move(curves_)), rootVelocity(rootVelocity_), turnRate(turnRate_) {}
    std::string name;
    float length;
    bool loop;
    BonePoses pose;     // at the start
    BonePoses poseEnd;  // at the end (a bone not listed holds its start pose)
    std::vector<ClipCurve> curves;
    Vector3 rootVelocity;
    float turnRate;
};

inline AnimationClip makeClip(const ClipSpec& place) {
    AnimationClip c;
    c.name = place.name;
    c.length = place.length;
    c.loop = place.loop;
    c.sampleCount = 11;
    for (const auto& [bone, euler] : place.pose) {
        BoneTrack t;
        t.bone = bone;
        Vector3 end = euler;
        for (const auto& [b2, e2] : place.poseEnd)
            if (b2 == bone) end = e2;
        for (int i = 0; i < c.sampleCount; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(c.sampleCount - 1);
            t.rotations.push_back(Quaternion::euler(Vector3::lerp(euler, end, f)));
        }
        c.tracks.push_back(std::move(t));
    }
    c.curves = place.curves;
    if (place.rootVelocity.sqrMagnitude() > 0) c.rootVelocity = {place.rootVelocity};
    if (place.turnRate != 0) c.rootTurnRate = {place.turnRate};
    return c;
}

inline ClipCurve curve(std::string parameter, std::vector<CurveKey> keys) { return {std::move(parameter), std::move(keys)}; }

// Engine + animation system + a character "Hero" with a small humanoid rig:
// Pelvis (0,1,0) > Spine > Chest > Neck > Head; Chest > {Left,Right}UpperArm > LowerArm > Hand (> HandPoint);
// Pelvis > {Left,Right}UpperLeg > LowerLeg > Foot. Arms hang straight down, 0.3 per segment.
struct AnimFixture : ::testing::Test {
    Engine engine;
    AnimationSystem* anim = nullptr;
    GameObject* hero = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        Log::resetCounters();
        anim = &engine.addSystem(std::make_unique<AnimationSystem>());
        buildHero();
    }

    // A fresh hero in its rest pose (the previous one, if any, is destroyed).
    void freshHero() {
        engine.destroy(*hero);
        engine.step(0);
        animator = nullptr;
        buildHero();
    }

    void buildHero() {
        hero = &engine.createObject("Hero");
        Transform* pelvis = bone("Pelvis", &hero->transform(), {0, 1, 0});
        Transform* spine = bone("Spine", pelvis, {0, 0.2f, 0});
        Transform* chest = bone("Chest", spine, {0, 0.2f, 0});
        Transform* neck = bone("Neck", chest, {0, 0.15f, 0});
        bone("Head", neck, {0, 0.1f, 0});
        for (int side = -1; side <= 1; side += 2) {
            const std::string s = side < 0 ? "Left" : "Right";
            Transform* upper = bone(s + "UpperArm", chest, {0.2f * static_cast<float>(side), 0.1f, 0});
            Transform* lower = bone(s + "LowerArm", upper, {0, -0.3f, 0});
            Transform* hand = bone(s + "Hand", lower, {0, -0.3f, 0});
            bone(s + "HandPoint", hand, {0, -0.05f, 0});
            Transform* thigh = bone(s + "UpperLeg", pelvis, {0.1f * static_cast<float>(side), 0, 0});
            Transform* shin = bone(s + "LowerLeg", thigh, {0, -0.45f, 0});
            bone(s + "Foot", shin, {0, -0.45f, 0});
        }
    }

    Transform* bone(const std::string& name, Transform* parent, Vector3 local) {
        GameObject& o = engine.createObject(name, parent);
        o.transform().setLocalPosition(local);
        return &o.transform();
    }
    Transform& find(const std::string& name) { return *hero->transform().findDescendant(name); }

    void addClip(const ClipSpec& place) { ASSERT_TRUE(anim->clips().add(makeClip(place))) << place.name; }

    // Parses `json` and puts it on a new Animator on the hero (with the standard avatar and hand points).
    Animator& useController(const std::string& json, int expectedProblems = 0) {
        auto controller = AnimatorController::parse(json, "test.json", anim->clips());
        EXPECT_EQ(controller->problemCount, expectedProblems) << ::testing::PrintToString(Log::recentProblems());
        animator = &hero->addComponent<Animator>();
        HumanoidAvatar avatar = HumanoidAvatar::standardNames();
        avatar.leftHandPoint = "LeftHandPoint";
        avatar.rightHandPoint = "RightHandPoint";
        animator->setAvatar(avatar);
        animator->setController(controller);
        return *animator;
    }

    void frames(int n) { engine.runFrames(n, kFrame); }
    void seconds(float s) { engine.runSeconds(s, kFrame); }
};

// Yaw (degrees, -180..180) of a bone's world forward.
inline float yawOf(const Transform& t) {
    const Vector3 f = t.rotation() * Vector3::forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace animtest
