/*
 * Ages, moves and emits the particles of one effect on the CPU. play() resets the emission clock,
 * and onUpdate() then drives simulate(), which first retires and moves the particles already out
 * and then adds those that bursts and the steady rate owe. Both paths go through emit(), which
 * keeps the count within the capacity, and emitOne(), which draws every random choice from the
 * system's own generator. After simulating, onUpdate() may deactivate the object once this effect
 * and the ones under it have finished.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Render.h"
#include "engine/render/detail/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr int kMaxParticlesLimit = 4096;

int capacityOf(const ParticleSettings& s) { return std::clamp(s.maxParticles, 1, kMaxParticlesLimit); }

float pick(const FloatRange& r, float t) { return r.min + (r.max - r.min) * t; }

}  // namespace

void ParticleSystem::onCreate() {
    // Each system gets its own sequence, so effects never disturb the game's seeded random numbers.
    rng_ ^= handleSlot() * 2654435761u;
    // Xorshift maps zero to zero, so a zero state would give the same number forever.
    if (rng_ == 0) rng_ = 1;
    particles_.reserve(static_cast<std::size_t>(capacityOf(settings)));
    // Sized now (a pooled effect is created at level load) so that its first finish allocates nothing.
    gameObject().getComponentsInChildren<ParticleSystem>(childScratch_);
    childScratch_.clear();
}

void ParticleSystem::onEnable() {
    if (auto* reg = detail::registryOf(engine())) reg->enlist(*this);
    playedSinceEnable_ = false;
    if (settings.playOnEnable) play();
}

void ParticleSystem::onDisable() {
    if (auto* reg = detail::registryOf(engine())) reg->leave(*this);
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::onUpdate() {
    simulate(engine().time().deltaTime);
    // playedSinceEnable_ keeps an effect that has not been started yet, such as one with
    // playOnEnable off, from being deactivated on its first update.
    if (settings.stopAction == StopAction::DeactivateObject && playedSinceEnable_ && !isAlive() &&
        subtreeFinished()) {
        playedSinceEnable_ = false;
        gameObject().setActive(false);
    }
}

void ParticleSystem::play() {
    emitting_ = true;
    playedSinceEnable_ = true;
    playTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
    // Read once per play, so a changed graphics setting shows from the next play(). Without a
    // RenderSystem the earlier value stays, which is 1 at first.
    if (const RenderSystem* rs = engine().system<RenderSystem>()) density_ = rs->graphics().clamped().particleDensity;
    particles_.reserve(static_cast<std::size_t>(capacityOf(settings)));
    auto earlier = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
    // simulate() walks the bursts with a single index and stops at the first one not yet due, so
    // they must be in ascending time order.
    if (!std::is_sorted(settings.bursts.begin(), settings.bursts.end(), earlier))
        std::sort(settings.bursts.begin(), settings.bursts.end(), earlier);  // in place: no allocation
}

void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    // Never more tries than there is room for, whatever count a setting asks for.
    const int room = capacityOf(settings) - particleCount();
    // If maxParticles was lowered while particles were out, room is negative and the loop does not
    // run; the surplus dies off by age.
    for (int i = 0; i < std::min(count, room); ++i) emitOne();
}

void ParticleSystem::simulate(float dt) {
    // Written as a negated comparison so that a NaN delta is turned away too.
    if (!(dt > 0)) return;  // paused (or a broken delta): everything holds still
    // Age and move what is out.
    const float dragKeep = settings.drag > 0 ? std::max(0.0f, 1.0f - settings.drag * dt) : 1.0f;
    // Removal copies the last particle into the gap and pops the end, which is cheap but does not
    // keep the order. The index stays put after a removal so that the moved particle is aged in
    // this step as well.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= settings.gravity * dt;
        p.velocity *= dragKeep;
        p.position += p.velocity * dt;
        ++i;
    }
    // Emission follows the ageing loop, so expired particles have already made room, and new ones
    // first move in the next step.
    if (!emitting_) return;

    // Emit what this stretch of time owes: bursts that came due, then the steady rate.
    playTime_ += dt;
    // A loop, because one long step can make several bursts due.
    while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= playTime_) {
        const int count = settings.bursts[nextBurst_].count;
        // A burst is thinned by density but never to nothing: 10 at density 0.25 is 2.5 and rounds
        // to 3, while 1 at 0.25 rounds to 0 and is raised to 1.
        if (count > 0) emit(std::max(1, static_cast<int>(std::lround(static_cast<float>(std::min(count, kMaxParticlesLimit)) * density_))));
        ++nextBurst_;
    }
    if (settings.emissionRate > 0) {
        // The fraction is carried over between steps: a rate of 30 at density 1 and 60 steps a
        // second owes 0.5 each time, so one particle leaves every second step. The cap also keeps
        // the conversion to int in range.
        emitCarry_ = std::min(emitCarry_ + settings.emissionRate * density_ * dt, static_cast<float>(kMaxParticlesLimit));
        const int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        emit(whole);
    }
    if (playTime_ >= settings.duration) {
        if (settings.looping && settings.duration > 0) {
            // Keeps the overshoot so the loop does not drift: with a duration of 1, a clock at
            // 1.05 goes on from 0.05.
            playTime_ = std::fmod(playTime_, settings.duration);
            nextBurst_ = 0;
        } else {
            emitting_ = false;
        }
    }
}

Rgba ParticleSystem::colorOf(const Particle& p) const {
    return Rgba::lerp(p.startColor, settings.endColor, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? mathf::clamp01(p.age / p.lifetime) : 1.0f;
    // Blends the multiplier from 1 to endSize: with endSize 3, a particle halfway through its life
    // is drawn at twice its start size.
    return p.startSize * (1.0f + (settings.endSize - 1.0f) * t);
}

float ParticleSystem::random01() {
    // xorshift32: small, fast and good enough for where a spark flies.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in 0 up to but not including 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emitOne() {
    if (particles_.size() >= static_cast<std::size_t>(capacityOf(settings))) return;
    const Transform& t = transform();
    // A direction within the cone: uniform over the cap of the unit sphere.
    const float cosMax = std::cos(mathf::clamp(settings.coneAngle, 0.0f, 180.0f) * kDeg2Rad);
    const float cosT = settings.shape == ParticleShape::Sphere ? 1.0f - 2.0f * random01()
                                                               : 1.0f - (1.0f - cosMax) * random01();
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = 2.0f * kPi * random01();
    const Vector3 local{sinT * std::cos(phi), sinT * std::sin(phi), cosT};  // about +Z
    Vector3 dir;
    // Swapping y and z turns the +Z cone to point along +Y, with no use of the object's rotation.
    if (settings.shape == ParticleShape::Upward) dir = {local.x, local.z, local.y};
    else if (settings.shape == ParticleShape::Sphere) dir = local;
    else dir = t.rotation() * local;

    Particle p;
    p.position = t.position();
    if (settings.emitRadius > 0) {
        // Uniform within the ball: a random direction, the radius weighted towards the outside.
        const float z = 1.0f - 2.0f * random01();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float a = 2.0f * kPi * random01();
        const Vector3 onSphere{r * std::cos(a), r * std::sin(a), z};
        // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands at
        // half of emitRadius, which encloses an eighth of the ball.
        p.position += onSphere * (settings.emitRadius * std::cbrt(random01()));
    }
    p.velocity = dir * pick(settings.speed, random01());
    p.lifetime = std::max(0.01f, pick(settings.lifetime, random01()));
    p.startSize = std::max(0.0f, pick(settings.size, random01()));
    p.startColor = Rgba::lerp(settings.startColorA, settings.startColorB, random01());
    particles_.push_back(p);
}

bool ParticleSystem::subtreeFinished() {
    // The list is a member so that its memory is reused from call to call; it is refilled each
    // time because children may have come or gone.
    childScratch_.clear();
    gameObject().getComponentsInChildren<ParticleSystem>(childScratch_);
    for (ParticleSystem* s : childScratch_)
        if (s != this && s->isAlive()) return false;
    return true;
}

}  // namespace sl
