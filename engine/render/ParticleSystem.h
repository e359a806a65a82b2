#pragma once
// Particle effects: muzzle flashes, blood, impacts, fire, smoke, explosions.
//
// A particle system emits small glowing or smoky blobs from its object's position, mostly along its
// forward axis, and moves them in world space (they stay where they were emitted when the object
// moves). It runs on scaled game time in the per-frame update, so a paused game freezes its
// effects, and it behaves the same without a window: play, stop, isPlaying and the stop action work
// in headless runs and tests.
//
// States: stopped -> play() -> playing (emitting) -> stop() or the end of a non-looping duration ->
// stopped, while the particles already out finish their lives. isPlaying() is true while emitting;
// isAlive() also while particles remain. When an effect has finished (stopped, no particles left in
// it or in the particle systems under it) and its stop action is DeactivateObject, it deactivates
// its object, which hands it back to an object pool. Activating the object again plays it again
// when playOnEnable is set.
//
// The game's looks (blood, impacts, fire ...) are in content/effects/ParticleEffects.h.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Rgba.h"

#include <cstdint>
#include <vector>

namespace sl {

namespace detail {
class RenderRegistry;
}

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single value is a range
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleBlend { Alpha, Additive };
enum class ParticleShape {
    Cone,    // within coneAngle of the forward axis
    Sphere,  // any direction
    Upward   // within coneAngle of world up, whatever the object's rotation (fire, smoke)
};
enum class StopAction { None, DeactivateObject };

struct ParticleBurst {
    float time = 0;  // seconds after play()
    int count = 1;
};

struct ParticleSettings {
    float duration = 1;            // seconds of emission per play
    bool looping = false;          // emit until stop()
    bool playOnEnable = true;      // play whenever the component becomes enabled on an active object
    float emissionRate = 0;        // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 64;         // alive at once (1..4096); the memory is taken once

    FloatRange lifetime{0.5f, 1.0f};  // seconds
    FloatRange speed{1, 2};           // world units per second at emission
    FloatRange size{0.1f, 0.2f};      // world units across at emission
    float endSize = 1;                // size multiplier reached at the end of life
    Rgba startColorA = Rgba::white();  // each particle starts at a random mix of A and B
    Rgba startColorB = Rgba::white();
    Rgba endColor = Rgba::white().withAlpha(0);  // colour (alpha included) at the end of life
    float gravity = 0;             // world units per second squared, downwards (negative rises)
    float drag = 0;                // fraction of speed lost per second (0..)

    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 20;          // degrees from the axis
    float emitRadius = 0;          // particles start within this distance of the object
    ParticleBlend blend = ParticleBlend::Alpha;
    StopAction stopAction = StopAction::None;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Rgba startColor;
    float age = 0;
    float lifetime = 1;
    float startSize = 0.1f;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

    ParticleSettings settings;

    void play();                    // restarts the duration; keeps particles already out
    void stop(bool clearParticles = false);
    void clear();                   // removes every particle now
    void emit(int count);           // emits at once, playing or not
    bool isPlaying() const { return emitting_; }
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float playTime() const { return playTime_; }  // seconds since play()

    // Colour and size of a particle now (what the renderer draws).
    Rgba colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    // Moves the effect on by `dt` seconds: the per-frame update calls this with the frame's scaled
    // delta; tests may call it directly.
    void simulate(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    friend class detail::RenderRegistry;
    void emitOne();
    float random01();
    bool subtreeFinished();

    int registrySlot_ = -1;
    std::vector<Particle> particles_;
    std::vector<ParticleSystem*> childScratch_;
    bool emitting_ = false;
    bool playedSinceEnable_ = false;
    float playTime_ = 0;
    float emitCarry_ = 0;      // fractional particles owed by the emission rate
    std::size_t nextBurst_ = 0;
    float density_ = 1;        // from the graphics settings, read at play()
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace sl
