/*
 * Checks how an effect plays, emits, ages and ends, first on its own and then through the
 * renderer. Settings go in when the component is added, time is moved on, and the live particles
 * are counted. Time moves in two ways: runSeconds() steps the whole engine and so obeys its time
 * scale, while simulate() advances one effect by an exact amount. Only the last two tests have a
 * renderer, the first of them to scale emission by graphics quality and the other to compare the
 * frame plan with the live counts.
 */
#include "RenderTestScene.h"

#include "content/effects/ParticleEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace sl;

namespace {

constexpr float kFrame = 1.0f / 60;

// Both ends of the lifetime range are 0.5 s, so counts don't depend on chance: a steady 30 per
// second settles near 15 alive, well under the cap of 512.
ParticleSettings steady(float rate, float duration, bool looping) {
    ParticleSettings s;
    s.emissionRate = rate;
    s.duration = duration;
    s.looping = looping;
    s.lifetime = {0.5f, 0.5f};
    s.maxParticles = 512;
    return s;
}

}  // namespace

TEST(ParticleSystem, PlaysForItsDurationOverGameTime) {
    Engine e;  // no renderer at all: effects are plain data
    GameObject& o = e.createObject("fx");
    ParticleSystem& ps = o.addComponent<ParticleSystem>(steady(60, 0.5f, false));
    EXPECT_TRUE(ps.isPlaying()) << "plays when enabled";
    e.runSeconds(0.25f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 5);
    // Now at 0.55 s, just past the 0.5 s duration. Particles born near the end live until about
    // 1.0 s, so the effect is alive without playing; the next run reaches 1.15 s, when all are
    // gone.
    e.runSeconds(0.3f);
    EXPECT_FALSE(ps.isPlaying()) << "a one-shot stops emitting after its duration";
    EXPECT_TRUE(ps.isAlive()) << "its particles finish their lives";
    e.runSeconds(0.6f);
    EXPECT_FALSE(ps.isAlive());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, LoopingKeepsPlayingUntilStopped) {
    Engine e;
    ParticleSystem& ps = e.createObject("fire").addComponent<ParticleSystem>(steady(30, 0.2f, true));
    // Ten times the 0.2 s duration, so only looping can explain that it still plays.
    e.runSeconds(2);
    EXPECT_TRUE(ps.isPlaying());
    // A plain stop() ends emission but leaves living particles to age; stop(true) removes them at
    // once.
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.play();
    e.runSeconds(0.5f);
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystem, EmitsAtItsRateAndBurstsOnTime) {
    Engine e;
    ParticleSettings s = steady(8, 5, false);
    // Lives far longer than the second simulated here, so the live count equals the total emitted.
    s.lifetime = {10, 10};
    s.bursts = {{0.5f, 7}, {0.1f, 3}};  // out of order on purpose
    ParticleSystem& ps = e.createObject("fx").addComponent<ParticleSystem>(s);
    // 8 per second for 0.0625 s is 0.5 of a particle, and the fraction must carry over to the next
    // step. A sixteenth is exact in binary, so the sums have no rounding error.
    ps.simulate(0.0625f);  // half a particle owed so far
    EXPECT_EQ(ps.particleCount(), 0);
    ps.simulate(0.0625f);  // 0.125 s: the 0.1 s burst and the first steady one
    EXPECT_EQ(ps.particleCount(), 3 + 1);
    for (int i = 0; i < 14; ++i) ps.simulate(0.0625f);  // 1.0 s
    EXPECT_EQ(ps.particleCount(), 3 + 7 + 8);
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
    Engine e;
    ParticleSettings s = steady(1000, 1, true);
    s.maxParticles = 25;
    ParticleSystem& ps = e.createObject("fx").addComponent<ParticleSystem>(s);
    // Uncapped, 1000 per second living 0.5 s each would approach 500 particles.
    e.runSeconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 25);
}

TEST(ParticleSystem, APausedGameFreezesItsEffects) {
    Engine e;
    ParticleSystem& ps = e.createObject("fx").addComponent<ParticleSystem>(steady(30, 1, true));
    e.runSeconds(0.3f);
    const int before = ps.particleCount();
    const float age = ps.particles().at(0).age;
    e.time().timeScale = 0;
    // Two seconds is four lifetimes, so any leak of time would age or replace the first particle.
    e.runSeconds(2);
    EXPECT_EQ(ps.particleCount(), before);
    EXPECT_EQ(ps.particles().at(0).age, age);
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystem, ParticlesFallAndFadeOverTheirLives) {
    Engine e;
    ParticleSettings s;
    s.lifetime = {1, 1};
    s.speed = {0, 0};
    s.size = {0.2f, 0.2f};
    s.endSize = 3;
    s.gravity = 10;
    s.startColorA = s.startColorB = Rgba(1, 0.5f, 0, 1);
    s.endColor = Rgba(0, 0.5f, 1, 0);
    s.playOnEnable = false;
    GameObject& o = e.createObject("fx");
    o.transform().setPosition({0, 5, 0});
    ParticleSystem& ps = o.addComponent<ParticleSystem>(s);
    // The effect isn't playing, so this one hand-emitted particle is the only one and at(0) must
    // be it.
    ps.emit(1);
    ps.simulate(0.5f);
    const Particle& p = ps.particles().at(0);
    EXPECT_LT(p.position.y, 5.0f);
    // Half of its one-second life has passed. endSize multiplies the starting size, so the factor
    // is midway between 1 and 3: 0.2 * 2 = 0.4. Each colour channel is likewise midway between
    // start and end.
    EXPECT_NEAR(ps.sizeOf(p), 0.2f * 2.0f, 1e-4f);
    const Rgba c = ps.colorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

// A pooled effect hands itself back by deactivating its object once it and every effect under it
// are done; activating it again replays it.
TEST(ParticleSystem, AFinishedEffectDeactivatesItsObjectForThePool) {
    Engine e;
    GameObject& root = e.createObject("explosion");
    GameObject& child = e.createObject("smoke", &root.transform());
    ParticleSettings quick = steady(0, 0.1f, false);
    quick.bursts = {{0, 5}};
    quick.lifetime = {0.2f, 0.2f};
    quick.stopAction = StopAction::DeactivateObject;
    ParticleSettings slow = quick;
    slow.lifetime = {1, 1};
    slow.stopAction = StopAction::None;
    ParticleSystem& flash = root.addComponent<ParticleSystem>(quick);
    child.addComponent<ParticleSystem>(slow);
    // At 0.5 s the flash, whose particles live 0.2 s, is over, but the smoke's live 1 s. The next
    // run reaches 1.2 s, past both.
    e.runSeconds(0.5f);
    EXPECT_FALSE(flash.isAlive());
    EXPECT_TRUE(root.activeSelf()) << "the smoke under it is still going";
    e.runSeconds(0.7f);
    EXPECT_FALSE(root.activeSelf());
    root.setActive(true);
    EXPECT_TRUE(flash.isPlaying()) << "taken from the pool again: it replays";
    e.runSeconds(0.05f);
    EXPECT_GT(flash.particleCount(), 0);
}

TEST(ParticleSystem, AnEffectNeverPlayedIsNotDeactivated) {
    Engine e;
    ParticleSettings s = steady(0, 0.1f, false);
    s.playOnEnable = false;
    s.stopAction = StopAction::DeactivateObject;
    GameObject& o = e.createObject("idle");
    o.addComponent<ParticleSystem>(s);
    // An idle effect has no particles and isn't playing, just like a finished one, so it must have
    // played before the stop action may apply.
    e.runSeconds(1);
    EXPECT_TRUE(o.activeSelf());
}

TEST(ParticleSystem, LowGraphicsEmitsFewerParticles) {
    test::RenderTestScene s;
    s.renderer.setGraphics(GraphicsSettings::preset("low"));
    ParticleSettings settings = steady(0, 0.1f, false);
    settings.bursts = {{0, 20}};
    ParticleSystem& ps = s.engine.createObject("fx").addComponent<ParticleSystem>(settings);
    // One frame is enough, as the burst is due at time 0. Low quality halves it from 20 to 10.
    s.frame();
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST(ParticleSystem, TheRendererDrawsEachBlendSeparately) {
    test::RenderTestScene s;
    GameObject& o = s.engine.createObject("fx");
    o.transform().setPosition({0, 0, 5});
    ParticleSystem& fire = o.addComponent<ParticleSystem>(particle_effects::fire());
    ParticleSystem& smoke = s.engine.createObject("smoke").addComponent<ParticleSystem>(particle_effects::smoke());
    s.engine.runSeconds(0.5f);
    const auto& plan = s.renderer.lastPlan();
    EXPECT_EQ(plan.additiveParticles.size(), static_cast<std::size_t>(fire.particleCount()));
    EXPECT_EQ(plan.alphaParticles.size(), static_cast<std::size_t>(smoke.particleCount()));
    EXPECT_EQ(s.renderer.lastFrame().particles, fire.particleCount() + smoke.particleCount());
}
