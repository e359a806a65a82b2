#include "game/autoplay/FightPlan.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kFireRange = 60.0f;       // metres: beyond this the bot closes in
constexpr float kAimRange = 70.0f;
constexpr float kHalfWidth = 0.3f;        // metres: half a soldier's width, for "on target"
constexpr float kChestHeight = 1.3f;      // metres above the ground
constexpr float kFallenSeconds = 6.0f;    // a fallen enemy leaves the field within this
constexpr float kFallenRadius = 1.5f;     // metres: a dot this near a fall is the fallen one
constexpr int kLearnFrames = 12;          // frames of drags weighed at once when learning the look speed

// A new estimate of the view's turn per pixel: a turn the other way than thought is believed at
// once (the drag's direction is the other way round); otherwise the estimate moves towards it.
float learnt(float estimate, float seen) {
    seen = std::clamp(seen, -5.0f, 5.0f);
    if (std::abs(seen) < 0.005f) return estimate;
    if ((seen < 0) != (estimate < 0)) return seen;
    return 0.6f * estimate + 0.4f * seen;
}

}  // namespace

float angleDifference(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

FightMove FightPlan::decide(const FightView& v) {
    FightMove m;
    ++frame_;
    // Learn the look speed from what the view did against what was dragged, over a window of frames
    // (the view answers a frame late, and smoothly).
    if (haveLast_) {
        windowPixels_ += lastLook_;
        windowTurn_ += Vector2{angleDifference(v.viewYaw, lastViewYaw_), v.viewPitch - lastViewPitch_};
        if (++windowFrames_ >= kLearnFrames) {
            if (std::abs(windowPixels_.x) > 40 && std::abs(windowTurn_.x) > 0.5f)
                degreesPerPixelX_ = learnt(degreesPerPixelX_, windowTurn_.x / windowPixels_.x);
            if (std::abs(windowPixels_.y) > 40 && std::abs(windowTurn_.y) > 0.5f)
                degreesPerPixelY_ = learnt(degreesPerPixelY_, windowTurn_.y / windowPixels_.y);
            windowPixels_ = {};
            windowTurn_ = {};
            windowFrames_ = 0;
        }
    }
    if (lastHealth_ >= 0 && v.health < lastHealth_ - 0.01f) hurtAt_ = v.time;
    lastHealth_ = v.health;

    // A kill on the counter: the enemy being fought has fallen where it stood.
    if (lastKills_ >= 0 && v.kills > lastKills_ && targetValid_) fallen_.push_back({targetAt_, v.time});
    lastKills_ = v.kills;
    std::erase_if(fallen_, [&](const Fallen& f) { return v.time - f.time > kFallenSeconds; });

    // The nearest enemy dot that is not a fallen one, as a bearing from the soldier's facing and a
    // distance.
    bool haveEnemy = false;
    float bearing = 0, distance = 0;
    if (v.radarShowing && v.radarRadius > 0) {
        float best = 1e9f;
        for (const Vector2& dot : v.enemies) {
            const float d = dot.magnitude() * v.radarRange / v.radarRadius;
            const float b = std::atan2(dot.x, dot.y) * kRadToDeg;
            const float worldYaw = (v.soldierYaw + b) / kRadToDeg;
            const Vector2 at = v.soldierAt + Vector2{std::sin(worldYaw), std::cos(worldYaw)} * d;
            bool isFallen = false;
            for (const Fallen& f : fallen_) isFallen = isFallen || (f.at - at).magnitude() < kFallenRadius;
            if (!isFallen && d < best) {
                best = d;
                bearing = b;
                targetAt_ = at;
                haveEnemy = true;
            }
        }
        distance = best;
    }
    targetValid_ = haveEnemy;

    Vector2 look;
    if (haveEnemy) {
        // The enemy's bearing from the camera (over the shoulder, so not quite the soldier's), then
        // how far the view is off it.
        const Vector2 fromView = targetAt_ - v.viewAt;
        const float enemyYaw = fromView.magnitude() > 0.5f ? std::atan2(fromView.x, fromView.y) * kRadToDeg : v.soldierYaw + bearing;
        const float yawError = angleDifference(enemyYaw, v.viewYaw);
        const float viewDistance = std::max(fromView.magnitude(), 1.0f);
        m.targetYaw = enemyYaw;
        m.targetDistance = distance;
        // At the enemy's chest, about 1.3 m above the ground it stands on (level with the soldier's).
        const float wantedPitch = std::clamp(std::atan2(v.viewHeight - kChestHeight, viewDistance) * kRadToDeg, -10.0f, 12.0f);
        const float pitchError = wantedPitch - v.viewPitch;
        // A part of the error each frame: the view keeps turning a little after the finger stops.
        look.x = std::clamp(yawError * 0.2f / degreesPerPixelX_, -30.0f, 30.0f);
        look.y = std::clamp(pitchError * 0.15f / degreesPerPixelY_, -15.0f, 15.0f);
        if (std::abs(look.x) < 1.0f) look.x = 0;
        if (std::abs(look.y) < 1.0f) look.y = 0;

        const bool inRange = distance <= kFireRange;
        // On target: within the half-width of a soldier at that distance (and a little more up close).
        const float onTarget = std::max(std::atan2(kHalfWidth, viewDistance) * kRadToDeg, 0.6f);
        m.pad.aim = distance <= kAimRange && std::abs(yawError) < 25;
        m.pad.fire = inRange && std::abs(yawError) < onTarget && std::abs(pitchError) < 3 * onTarget + 1 && v.rounds > 0;
        // Close in on an enemy beyond reach; hold the ground otherwise, edging sideways now and
        // then so as not to stand still under fire.
        if (!inRange && std::abs(yawError) < 30) m.pad.move = {0, 1};
        else if (v.time - hurtAt_ < 1.0f) m.pad.move = {((frame_ / 90) % 2) ? 0.6f : -0.6f, 0};
    }
    m.lookPixels = look;

    // Reload an empty gun that has a spare magazine; switch when it has none.
    if (v.rounds == 0 && v.magazines > 0 && v.time - reloadAt_ > 2.5f) {
        m.pad.reload = true;
        reloadAt_ = v.time;
    } else if (v.rounds == 0 && v.magazines == 0 && v.time - switchAt_ > 2.0f) {
        m.pad.switchGun = true;
        switchAt_ = v.time;
    }
    // Hurt and under fire while reloading: duck into cover.
    if (v.time - hurtAt_ < 0.5f && v.rounds == 0 && v.time - coverAt_ > 4.0f) {
        m.pad.cover = true;
        coverAt_ = v.time;
    }
    // A health box when low.
    if (v.healthBoxUsable && v.maxHealth > 0 && v.health / v.maxHealth < 0.35f && v.time - healthBoxAt_ > 2.0f) {
        m.useHealthBox = true;
        healthBoxAt_ = v.time;
    }

    lastViewYaw_ = v.viewYaw;
    lastViewPitch_ = v.viewPitch;
    lastLook_ = look;
    haveLast_ = true;
    return m;
}

}  // namespace sl
