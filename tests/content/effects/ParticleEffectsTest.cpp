// The game's particle looks: each plays; one-shots finish and hand their object back to the pool.
#include "content/effects/ParticleEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace sl;

namespace {

// The step handed to the engine, in seconds: 30 of them make half a second of play.
constexpr float kFrame = 1.0f / 60;

// Every look: one-shots emit and then hand their object back; loops keep going.
TEST(ParticleEffects, EachLookPlaysAndOneShotsFinish) {
    struct Look {
        const char* name;
        std::function<ParticleSettings()> make;
        bool oneShot;
    };
    const Look looks[] = {
        {"muzzle flash", particle_effects::muzzleFlash, true},  {"blood", particle_effects::blood, true},
        {"sparks", particle_effects::impactSparks, true},       {"splinters", particle_effects::impactSplinters, true},
        {"dust", particle_effects::impactDust, true},           {"splash", particle_effects::impactSplash, true},
        {"shards", particle_effects::impactShards, true},       {"dirt", particle_effects::impactDirt, true},
        {"explosion", particle_effects::explosion, true},       {"fire", particle_effects::fire, false},
        {"smoke", particle_effects::smoke, false},              {"glow spot", particle_effects::glowSpot, false},
    };
    // Each look gets its own engine, so no particles or pooled objects carry over from the look
    // before it.
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        Engine e;
        GameObject& o = e.createObject(look.name);
        ParticleSystem& ps = o.addComponent<ParticleSystem>(look.make());
        // The highest count over the first half second is kept, because a short burst may have
        // died out again by the last of the 30 frames.
        int most = 0;
        for (int i = 0; i < 30; ++i) {
            e.step(kFrame);
            most = std::max(most, ps.particleCount());
        }
        EXPECT_GT(most, 0);
        // Five more seconds have to be enough for a one-shot to end and its object to be switched
        // off. A loop must still be active and playing by then, so a new one-shot that lasts
        // longer than this would fail here.
        e.runSeconds(5);
        EXPECT_EQ(o.activeSelf(), !look.oneShot);
        if (!look.oneShot) {
            EXPECT_TRUE(ps.isPlaying());
        }
    }
}

TEST(ParticleEffects, EachPoolTagHasItsSurfacesLookAndOtherImpactsRaiseDust) {
    struct Case { const char* tag; ParticleSettings (*look)(); };
    const Case cases[] = {
        {"Blood", particle_effects::blood},          {"MetalImpact", particle_effects::impactSparks},
        {"WoodImpact", particle_effects::impactSplinters}, {"WaterImpact", particle_effects::impactSplash},
        {"GlassImpactEffect", particle_effects::impactShards}, {"DirtImpact", particle_effects::impactDirt},
        {"BrickEffect", particle_effects::impactDust}, {"ConcreteImpact", particle_effects::impactDust},
    };
    // Four fields stand in for the whole look: two looks that agree in particle limit, duration,
    // red of the start colour and green of the end colour would pass for each other. Brick and
    // concrete have no look of their own in the table and both expect the dust.
    for (const Case& c : cases) {
        const ParticleSettings got = particle_effects::forPoolTag(c.tag), want = c.look();
        EXPECT_EQ(got.maxParticles, want.maxParticles) << c.tag;
        EXPECT_EQ(got.duration, want.duration) << c.tag;
        EXPECT_EQ(got.startColorA.r, want.startColorA.r) << c.tag;
        EXPECT_EQ(got.endColor.g, want.endColor.g) << c.tag;
    }
}

}  // namespace
