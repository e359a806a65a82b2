/*
 * Builds particle settings as plain values: two private helpers fill in the timing, the looping
 * and the particle cap, then each look sets its own ranges, colours and motion on top. Results are
 * returned by value and no state carries over between calls, so changing one returned copy leaves
 * later effects alone. The lookup at the end picks a look by a pool's tag, and the pooled effect
 * template hands that result straight to a new ParticleSystem.
 */
#include "content/effects/ParticleEffects.h"

namespace sl::particle_effects {
namespace {

// A one-shot effect for the pool: emits its bursts, then deactivates its object once the last
// particle is gone.
ParticleSettings oneShot(float duration, int maxParticles) {
    ParticleSettings s;
    s.duration = duration;
    s.looping = false;
    // Pairs with the stop action below: the object switches itself off at the end, and enabling it
    // again replays the effect.
    s.playOnEnable = true;
    s.maxParticles = maxParticles;
    s.stopAction = StopAction::DeactivateObject;
    return s;
}

// A steady effect with no bursts and no stop action of its own. Keep maxParticles above rate times
// the longest lifetime, or the cap holds emission back: fire needs about 40 x 0.9 = 36 of its 64.
ParticleSettings looping(float rate, int maxParticles) {
    ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.playOnEnable = true;
    s.emissionRate = rate;
    s.maxParticles = maxParticles;
    return s;
}

}  // namespace

ParticleSettings muzzleFlash() {
    ParticleSettings s = oneShot(0.05f, 16);
    // Each burst is a time and a count, so all ten particles appear at once, well under the cap of
    // 16.
    s.bursts = {{0, 10}};
    s.lifetime = {0.04f, 0.09f};
    s.speed = {2, 9};
    s.size = {0.08f, 0.22f};
    s.endSize = 0.3f;
    s.startColorA = Rgba::hex(0xFFF2B0);
    s.startColorB = Rgba::hex(0xFFB040);
    // Zero alpha at the end makes particles fade out instead of popping away; every look here ends
    // this way.
    s.endColor = Rgba::hex(0xFF6010).withAlpha(0);
    s.coneAngle = 12;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings blood() {
    ParticleSettings s = oneShot(0.1f, 24);
    s.bursts = {{0, 16}};
    s.lifetime = {0.35f, 0.7f};
    s.speed = {1.0f, 3.5f};
    s.size = {0.05f, 0.12f};
    s.endSize = 0.6f;
    // The blend mode is left at its default because additive blending only brightens what lies
    // behind, which would lose these dark reds.
    s.startColorA = Rgba::hex(0x8E0E0E);
    s.startColorB = Rgba::hex(0x5A0606);
    s.endColor = Rgba::hex(0x3A0404).withAlpha(0);
    s.gravity = 9;
    s.coneAngle = 40;
    return s;
}

ParticleSettings impactSparks() {
    ParticleSettings s = oneShot(0.05f, 24);
    s.bursts = {{0, 14}};
    s.lifetime = {0.15f, 0.4f};
    s.speed = {3, 8};
    s.size = {0.03f, 0.07f};
    s.endSize = 0.4f;
    s.startColorA = Rgba::hex(0xFFFFD0);
    s.startColorB = Rgba::hex(0xFFC050);
    s.endColor = Rgba::hex(0xFF7020).withAlpha(0);
    s.gravity = 9;
    s.coneAngle = 50;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings impactSplinters() {
    ParticleSettings s = oneShot(0.05f, 20);
    s.bursts = {{0, 12}};
    s.lifetime = {0.3f, 0.6f};
    s.speed = {1.5f, 4};
    s.size = {0.04f, 0.09f};
    s.endSize = 0.8f;
    s.startColorA = Rgba::hex(0xB58350);
    s.startColorB = Rgba::hex(0x7A5230);
    s.endColor = Rgba::hex(0x6A4A2A).withAlpha(0);
    s.gravity = 9;
    s.coneAngle = 45;
    return s;
}

ParticleSettings impactDust() {
    ParticleSettings s = oneShot(0.05f, 20);
    s.bursts = {{0, 10}};
    s.lifetime = {0.5f, 0.9f};
    s.speed = {0.5f, 2};
    s.size = {0.12f, 0.25f};
    s.endSize = 2.5f;
    s.startColorA = Rgba::hex(0xA88A78).withAlpha(0.8f);
    s.startColorB = Rgba::hex(0x8C6E60).withAlpha(0.8f);
    s.endColor = Rgba::hex(0x9A8A80).withAlpha(0);
    // Drag does the work that gravity does in the falling looks: the puff bursts out, slows and
    // hangs.
    s.drag = 2;
    s.coneAngle = 35;
    return s;
}

ParticleSettings impactSplash() {
    ParticleSettings s = oneShot(0.05f, 24);
    s.bursts = {{0, 16}};
    s.lifetime = {0.35f, 0.7f};
    s.speed = {2, 4.5f};
    s.size = {0.05f, 0.1f};
    s.endSize = 0.7f;
    s.startColorA = Rgba::hex(0xD8F0FF).withAlpha(0.9f);
    s.startColorB = Rgba::hex(0x90C8E8).withAlpha(0.9f);
    s.endColor = Rgba::hex(0xB0D8F0).withAlpha(0);
    s.gravity = 9;
    // Replaces the default emission shape, so droplets are thrown up before gravity brings them
    // back.
    s.shape = ParticleShape::Upward;
    s.coneAngle = 25;
    return s;
}

ParticleSettings impactShards() {
    ParticleSettings s = oneShot(0.05f, 20);
    s.bursts = {{0, 12}};
    s.lifetime = {0.3f, 0.6f};
    s.speed = {2, 5};
    s.size = {0.03f, 0.07f};
    s.endSize = 0.8f;
    s.startColorA = Rgba::hex(0xE8FAFF);
    s.startColorB = Rgba::hex(0x9FD8E8);
    s.endColor = Rgba::hex(0xC8F0FF).withAlpha(0);
    s.gravity = 9;
    s.coneAngle = 55;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings impactDirt() {
    ParticleSettings s = oneShot(0.05f, 24);
    s.bursts = {{0, 14}};
    s.lifetime = {0.4f, 0.8f};
    s.speed = {1.5f, 3.5f};
    s.size = {0.06f, 0.16f};
    s.endSize = 1.8f;
    s.startColorA = Rgba::hex(0x7A5E3E);
    s.startColorB = Rgba::hex(0x5C4630);
    s.endColor = Rgba::hex(0x8A7456).withAlpha(0);
    // Weaker than the 9 used for sparks and splinters, so the dirt hangs a little longer.
    s.gravity = 6;
    s.shape = ParticleShape::Upward;
    s.coneAngle = 30;
    return s;
}

ParticleSettings fire() {
    ParticleSettings s = looping(40, 64);
    s.lifetime = {0.5f, 0.9f};
    s.speed = {0.6f, 1.4f};
    s.size = {0.35f, 0.6f};
    s.endSize = 0.2f;
    s.startColorA = Rgba::hex(0xFFD060);
    s.startColorB = Rgba::hex(0xFF7A20);
    s.endColor = Rgba::hex(0xC02000).withAlpha(0);
    // Negative gravity pulls upward, so the flame speeds up as it rises.
    s.gravity = -1.5f;
    s.shape = ParticleShape::Upward;
    s.coneAngle = 15;
    s.emitRadius = 0.3f;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings smoke() {
    // About 10 x 4 = 40 particles can be alive at once against a cap of 48, so a higher rate or a
    // longer lifetime needs a higher cap too.
    ParticleSettings s = looping(10, 48);
    s.lifetime = {2.5f, 4};
    s.speed = {0.6f, 1.2f};
    s.size = {0.6f, 1.0f};
    s.endSize = 3;
    s.startColorA = Rgba::hex(0x3A3836).withAlpha(0.65f);
    s.startColorB = Rgba::hex(0x55524E).withAlpha(0.65f);
    s.endColor = Rgba::hex(0x7A7672).withAlpha(0);
    s.gravity = -0.4f;
    s.drag = 0.3f;
    s.shape = ParticleShape::Upward;
    s.coneAngle = 12;
    s.emitRadius = 0.3f;
    return s;
}

ParticleSettings explosion() {
    ParticleSettings s = oneShot(0.2f, 96);
    // The second burst must start within the 0.2 duration. The shortest lifetime, 0.4, outlasts
    // the 0.08 gap, so both bursts overlap: 40 + 20 = 60 particles, under the cap of 96.
    s.bursts = {{0, 40}, {0.08f, 20}};
    s.lifetime = {0.4f, 1.1f};
    s.speed = {3, 11};
    s.size = {0.5f, 1.3f};
    s.endSize = 2.2f;
    s.startColorA = Rgba::hex(0xFFE080);
    s.startColorB = Rgba::hex(0xFF6A10);
    s.endColor = Rgba::hex(0x402010).withAlpha(0);
    s.drag = 3;
    s.gravity = -1;
    s.shape = ParticleShape::Sphere;
    s.emitRadius = 0.5f;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings glowSpot() {
    // Short lives keep the count low, at most about 30 x 0.12 = 4 at a time, and the glow tight: a
    // particle drifts no further than 0.2 x 0.12 = 0.024.
    ParticleSettings s = looping(30, 16);
    s.lifetime = {0.05f, 0.12f};
    s.speed = {0, 0.2f};
    s.size = {0.08f, 0.16f};
    s.endSize = 0.5f;
    s.startColorA = Rgba::hex(0xFF3030);
    s.startColorB = Rgba::hex(0xFF9090);
    s.endColor = Rgba::hex(0xFF0000).withAlpha(0);
    s.shape = ParticleShape::Sphere;
    s.blend = ParticleBlend::Additive;
    s.stopAction = StopAction::None;
    return s;
}

ParticleSettings forPoolTag(const std::string& tag) {
    struct Entry {
        const char* tag;
        ParticleSettings (*look)();
    };
    // Holds functions rather than finished settings, so only the matching look is built. A new
    // pooled look needs a row here.
    static const Entry kLooks[] = {
        {"Blood", blood},           {"MetalImpact", impactSparks},       {"WoodImpact", impactSplinters},
        {"WaterImpact", impactSplash}, {"GlassImpactEffect", impactShards}, {"DirtImpact", impactDirt},
    };
    // Compares the text exactly, including case.
    for (const Entry& e : kLooks)
        if (tag == e.tag) return e.look();
    // Reached by any tag without a row, an empty one included, so a misspelt tag shows dust
    // instead of failing.
    return impactDust();
}

}  // namespace sl::particle_effects
