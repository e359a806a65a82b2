// 30 soldiers on the game's rig and player controller, every frame: damped movement inputs, some of
// them aiming and firing (the upper-body layer), hand and head IK from a component in the IK pass,
// root motion moving each soldier. Prints the median and 95th-percentile frame time of the whole
// headless frame (animation is all it does) and the heap allocations per frame in steady play.
#include "content/rig/GameAnimators.h"
#include "content/rig/HumanoidRig.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> gAllocations{0};

// Plays a soldier: wanders with changing speed and direction, aims in bursts.
struct Driver : sl::Component {
    sl::Animator* animator = nullptr;
    float phase = 0;
    int speed = -1, direction = -1, aim = -1, fire = -1;
    void onFirstFrame() override {
        speed = animator->parameterIndex("SPD");
        direction = animator->parameterIndex("DIR");
        aim = animator->parameterIndex("Aim");
        fire = animator->parameterIndex("Fire");
    }
    void onUpdate() override {
        const float t = engine().time().time + phase;
        animator->setFloat("SPD", 1.2f + 0.8f * std::sin(0.7f * t), 0.1f, engine().time().deltaTime);
        animator->setFloat("DIR", 0.8f * std::sin(0.43f * t), 0.1f, engine().time().deltaTime);
        const bool aiming = std::sin(0.9f * t) > 0.2f;
        animator->setBool(aim, aiming);
        animator->setBool(fire, aiming && std::sin(3.1f * t) > 0);
    }
};

// Holds the hands on a gun's grips in front of the chest and looks ahead, as the game's hand IK does.
struct HandIk : sl::Component {
    sl::Animator* animator = nullptr;
    sl::Transform* chest = nullptr;
    void onInverseKinematics(int) override {
        using G = sl::AvatarIKGoal;
        const sl::Vector3 grip = chest->transformPoint({0.05f, 0.05f, 0.45f});
        const sl::Quaternion facing = chest->rotation();
        animator->setIKPositionWeight(G::RightHand, 1);
        animator->setIKRotationWeight(G::RightHand, 1);
        animator->setIKPosition(G::RightHand, grip);
        animator->setIKRotation(G::RightHand, facing);
        animator->setIKPositionWeight(G::LeftHand, 1);
        animator->setIKPosition(G::LeftHand, chest->transformPoint({-0.05f, 0.02f, 0.65f}));
        animator->setLookAtWeight(0.3f);
        animator->setLookAtPosition(transform().transformPoint({2, 1.6f, 10}));
    }
};

}  // namespace

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main() {
    sl::Log::setLevel(sl::Log::Level::Warn);
    sl::Engine engine;
    auto& anim = engine.addSystem(std::make_unique<sl::AnimationSystem>());
    constexpr int kSoldiers = 30;
    for (int i = 0; i < kSoldiers; ++i) {
        sl::GameObject& root = engine.createObject("Soldier");
        root.transform().setPosition({static_cast<float>(i % 6) * 3.0f, 0, static_cast<float>(i / 6) * 3.0f});
        sl::HumanoidRig& rig = sl::buildHumanoidRig(root);
        sl::Animator& animator = sl::addHumanoidAnimator(root, anim, "player");
        animator.setBool("RIFLE", i % 2 == 0);
        Driver& driver = root.addComponent<Driver>();
        driver.animator = &animator;
        driver.phase = static_cast<float>(i) * 0.37f;
        HandIk& ik = root.addComponent<HandIk>();
        ik.animator = &animator;
        ik.chest = rig.bone(sl::HumanBone::Chest);
    }
    if (sl::Log::errorCount() > 0) {
        std::printf("set-up reported errors\n");
        return 1;
    }

    const float dt = 1.0f / 60.0f;
    engine.runFrames(240, dt);  // warm up: every state, layer and cache visited
    constexpr int kFrames = 1200;
    std::vector<double> ms;
    ms.reserve(kFrames);
    const long allocationsBefore = gAllocations.load();
    for (int f = 0; f < kFrames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(dt);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const long allocations = gAllocations.load() - allocationsBefore;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2], p95 = ms[ms.size() * 95 / 100];
    std::printf("%d soldiers, player controller (2 layers), hand and head IK, root motion, %d frames\n", kSoldiers, kFrames);
    std::printf("anim_frame_median_ms %.4f ms\n", median);
    std::printf("anim_frame_p95_ms %.4f ms\n", p95);
    std::printf("anim_per_soldier_us %.3f us\n", median * 1000.0 / kSoldiers);
    std::printf("anim_allocations_per_frame %.3f count\n", static_cast<double>(allocations) / kFrames);
    return 0;
}
