// Steady play must not allocate: a level screen with texts, buttons, a slider, a toggle, the radar
// and a finger dragging on an on-screen control runs frames without a single heap allocation once
// it has warmed up. Counts every operator new in this test program while a flag is set.
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

// The replacements below pair malloc with free on purpose; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace sl;
using sl::testing::UiRig;

namespace {
// Follows a finger like the game's look field does: reads the touch list every frame.
struct LookArea : Component, PointerHandler {
    InputSystem* input = nullptr;
    Vector2 last, delta;
    bool pressed = false;
    void onPointerDown(const PointerEvent& e) override {
        pressed = true;
        last = e.position;
    }
    void onPointerUp(const PointerEvent&) override { pressed = false; }
    void onUpdate() override {
        if (!pressed || input->touchCount() == 0) return;
        delta = input->touch(0)->position - last;
        last = input->touch(0)->position;
    }
};
}  // namespace

TEST(SteadyFrame, ALevelScreenRunsWithoutAllocating) {
    UiRig rig;
    // The look area covers the right half under every other control (it is drawn first).
    Image& look = createImage(rig.root, "Look", RectSpec::fill(640, 0, 0, 0), UiColor::clear());
    auto& lookArea = look.gameObject().addComponent<LookArea>();
    lookArea.input = &rig.input;
    Text& ammo = createText(rig.root, "Ammo", RectSpec::at({1, 0}, {-40, 40}, {160, 40}), "30", 28);
    Text& kills = createText(rig.root, "Kills", RectSpec::at({0.5f, 1}, {0, -30}, {300, 40}), "0 / 12", 28);
    Slider& health = createSlider(rig.root, "Health", RectSpec::at({0, 1}, {20, -20}, {300, 24}), 0, 100, 100);
    health.setInteractable(false);
    float seen = 0;
    health.onValueChanged.add([&seen](float v) { seen = v; });
    createButton(rig.root, "Pause", RectSpec::at({1, 1}, {-20, -20}, {80, 80}), "II");
    createToggle(rig.root, "Sound", RectSpec::at({1, 1}, {-120, -20}, {40, 40}));
    Image& fire = createImage(rig.root, "Fire", RectSpec::at({1, 0}, {-150, 150}, {140, 140}));
    fire.gameObject().addComponent<VirtualButtonControl>("Fire1");
    Radar& radar = createUiObject(rig.root, "Radar", RectSpec::at({0, 0}, {20, 20}, {180, 180}))
                       .gameObject()
                       .addComponent<Radar>();
    radar.blips.push_back({"AI", UiColor(1, 0, 0), 8});
    GameObject& player = rig.engine.createObject("Player");
    player.setTag("Player");
    for (int i = 0; i < 12; ++i) {
        GameObject& enemy = rig.engine.createObject("Enemy");
        enemy.setTag("AI");
        enemy.transform().setPosition({static_cast<float>(i * 3 - 18), 0, 10});
    }

    rig.input.injectTouchBegin(1, {900, 400});
    rig.input.injectTouchBegin(2, {1060, 220});  // holds the fire button
    auto frame = [&](int i) {
        rig.input.injectTouchMove(1, {900.0f + static_cast<float>(i % 50), 400});
        ammo.text = std::to_string(30 - i % 30);
        kills.text = std::to_string(i % 12) + " / 12";
        health.setValue(static_cast<float>(100 - i % 100));
        rig.frame();
    };
    for (int i = 0; i < 120; ++i) frame(i);  // warm-up: glyphs, lists reach their sizes
    ASSERT_TRUE(rig.input.buttonHeld("Fire1"));
    ASSERT_TRUE(lookArea.pressed);

    allocations = 0;
    counting = true;
    for (int i = 120; i < 240; ++i) frame(i);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_NE(lookArea.delta, (Vector2{0, 0}));
    EXPECT_GT(rig.ui.drawList().quads.size(), 20u);
    EXPECT_GT(seen, 0);
}
