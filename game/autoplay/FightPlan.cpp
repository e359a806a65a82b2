#include "game/autoplay/FightPlan.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kDegPerRad = 57.29578f;
constexpr float kFireRange = 45.0f;       // metres: beyond this shots go wide; the bot closes in
constexpr float kAimRange = 55.0f;
constexpr float kHalfWidth = 0.25f;       // metres: a little under half a soldier's width, for "on target"
constexpr float kChestHeight = 1.3f;      // metres above the ground
constexpr float kFallenSeconds = 6.0f;    // a fallen enemy leaves the field within this
constexpr float kFallenRadius = 1.5f;     // metres: a dot this near a fall is the fallen one
constexpr int kLearnFrames = 12;          // frames of drags weighed at once when learning the look speed
constexpr int kLookedAt = 4;              // the nearest dots the bot looks for in the view each frame
constexpr float kHealthBoxReach = 30.0f;  // metres: a box this near is worth the walk when hurt
constexpr float kBoxWalkSeconds = 12.0f;   // to reach a box, or it is out of reach
constexpr float kBoxGiveUpSeconds = 30.0f;
constexpr float kFlankSeconds = 6.0f;     // one way round the cover, then the other
constexpr float kSameEnemy = 2.0f;        // metres a dot moves in a frame at most: the same soldier
constexpr int kWastedRounds = 9;          // spent without a kill: the shots are not getting through
constexpr float kMoveOnSeconds = 3.0f;
constexpr float kNoShotSeconds = 1.5f;    // the trigger held this long without a shot: the gun is held down
constexpr float kSightMemory = 1.0f;      // seconds one out of sight is still fought
constexpr float kExploreStop = 8.0f;      // metres from the place it walks to when exploring

// A new estimate of the view's turn per pixel: a turn the other way than thought is believed at
// once (the drag's direction is the other way round); otherwise the estimate moves towards it.
float learnt(float estimate, float seen) {
    seen = std::clamp(seen, -5.0f, 5.0f);
    if (std::abs(seen) < 0.005f) return estimate;
    if ((seen < 0) != (estimate < 0)) return seen;
    return 0.6f * estimate + 0.4f * seen;
}

float yawTowards(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    return std::atan2(d.x, d.y) * kDegPerRad;
}

}  // namespace

float angleDifference(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

void FightPlan::learnLookSpeed(const FightView& v) {
    // What the view did against what was dragged, over a window of frames (the view answers a
    // frame late, and smoothly).
    if (!haveLast_) return;
    windowPixels_ += lastLook_;
    windowTurn_ += Vector2{angleDifference(v.viewYaw, lastViewYaw_), v.viewPitch - lastViewPitch_};
    if (++windowFrames_ < kLearnFrames) return;
    if (std::abs(windowPixels_.x) > 40 && std::abs(windowTurn_.x) > 0.5f)
        degreesPerPixelX_ = learnt(degreesPerPixelX_, windowTurn_.x / windowPixels_.x);
    if (std::abs(windowPixels_.y) > 40 && std::abs(windowTurn_.y) > 0.5f)
        degreesPerPixelY_ = learnt(degreesPerPixelY_, windowTurn_.y / windowPixels_.y);
    windowPixels_ = {};
    windowTurn_ = {};
    windowFrames_ = 0;
}

void FightPlan::readRadar(const FightView& v) {
    enemies_.clear();
    boxes_.clear();
    if (!v.radarShowing || v.radarRadius <= 0) return;
    const auto place = [&](Vector2 dot) {
        const float d = dot.magnitude() * v.radarRange / v.radarRadius;
        const float worldYaw = (v.soldierYaw + std::atan2(dot.x, dot.y) * kDegPerRad) / kDegPerRad;
        return Dot{v.soldierAt + Vector2{std::sin(worldYaw), std::cos(worldYaw)} * d, d};
    };
    for (const Vector2& dot : v.enemies) {
        const Dot e = place(dot);
        bool isFallen = false;
        for (const Fallen& f : fallen_) isFallen = isFallen || (f.at - e.at).magnitude() < kFallenRadius;
        if (!isFallen) enemies_.push_back(e);
    }
    for (const Vector2& dot : v.healthBoxes) boxes_.push_back(place(dot));
    const auto nearer = [](const Dot& a, const Dot& b) { return a.distance < b.distance; };
    std::sort(enemies_.begin(), enemies_.end(), nearer);
    std::sort(boxes_.begin(), boxes_.end(), nearer);
}

Vector2 FightPlan::lookTowards(const FightView& v, float yaw, float pitch) const {
    // A part of the error each frame: the view keeps turning a little after the finger stops.
    Vector2 look{std::clamp(angleDifference(yaw, v.viewYaw) * 0.2f / degreesPerPixelX_, -30.0f, 30.0f),
                 std::clamp((pitch - v.viewPitch) * 0.15f / degreesPerPixelY_, -15.0f, 15.0f)};
    if (std::abs(look.x) < 1.0f) look.x = 0;
    if (std::abs(look.y) < 1.0f) look.y = 0;
    return look;
}

void FightPlan::walkTo(const FightView& v, Vector2 at, FightMove& m) {
    const float yaw = yawTowards(v.viewAt, at);
    m.lookPixels = lookTowards(v, yaw, 4.0f);
    m.targetYaw = yaw;
    m.targetDistance = (at - v.soldierAt).magnitude();
    // The stick is in the view's frame: forward once the view is round, turning on the spot before.
    if (std::abs(angleDifference(yaw, v.viewYaw)) < 35) m.pad.move = {0, 1};
}

void FightPlan::fight(const FightView& v, const Dot& enemy, float height, bool inSight, FightMove& m) {
    m.intent = "fight";
    // The enemy's bearing from the camera (over the shoulder, so not quite the soldier's), then how
    // far the view is off it.
    const Vector2 fromView = enemy.at - v.viewAt;
    const float enemyYaw = fromView.magnitude() > 0.5f ? yawTowards(v.viewAt, enemy.at) : v.soldierYaw;
    const float viewDistance = std::max(fromView.magnitude(), 1.0f);
    const float wantedPitch = std::clamp(std::atan2(v.viewHeight - height, viewDistance) * kDegPerRad, -40.0f, 40.0f);
    const float yawError = angleDifference(enemyYaw, v.viewYaw);
    const float pitchError = wantedPitch - v.viewPitch;
    m.targetYaw = enemyYaw;
    m.targetDistance = enemy.distance;
    m.lookPixels = lookTowards(v, enemyYaw, wantedPitch);

    const bool inRange = enemy.distance <= kFireRange;
    // On target: within a soldier's half-width at that distance (a little more up close).
    const float onTarget = std::atan2(kHalfWidth, viewDistance) * kDegPerRad + (enemy.distance < 12 ? 0.5f : 0.0f);
    m.pad.aim = enemy.distance <= kAimRange && std::abs(yawError) < 25;
    m.pad.fire = inSight && inRange && std::abs(yawError) < onTarget && std::abs(pitchError) < 3 * onTarget + 1 && v.rounds > 0;
    // Close in on an enemy beyond reach; hold the ground otherwise, edging sideways when hit so as
    // not to stand still under fire.
    if (!inRange && std::abs(yawError) < 30) m.pad.move = {0, 1};
    else if (v.time - hurtAt_ < 1.0f) m.pad.move = {((frame_ / 90) % 2) ? 0.6f : -0.6f, 0};
}

void FightPlan::flank(const FightView& v, const Dot& enemy, FightMove& m) {
    m.intent = "flank";
    // Each way round is tried longer than the last, so that a long wall is got past at last.
    if (flankSince_ < 0) flankSince_ = v.time;
    if (v.time - flankSince_ > kFlankSeconds * static_cast<float>(1 + std::min(flankTurns_, 4))) {
        flankSide_ = -flankSide_;
        flankSince_ = v.time;
        ++flankTurns_;
    }
    // Face the hidden soldier, ready to aim, and walk round the cover: sideways, and nearer while
    // far. Up close it walks sideways only, out past the cover's end.
    const float yaw = yawTowards(v.viewAt, enemy.at);
    m.targetYaw = yaw;
    m.targetDistance = enemy.distance;
    m.lookPixels = lookTowards(v, yaw, 3.0f);
    m.pad.move = {0.8f * flankSide_, enemy.distance > 15 ? 0.6f : 0.1f};
}

void FightPlan::unstick(const FightView& v, FightMove& m) {
    if (v.time < asideUntil_) {
        m.pad.move = {flankSide_, -0.4f};
        return;
    }
    const bool pushing = m.pad.move.magnitude() > 0.5f;
    if (!pushing || !pushing_) {
        checkAt_ = v.soldierAt;
        checkTime_ = v.time;
    } else if (v.time - checkTime_ > 1.5f) {
        if ((v.soldierAt - checkAt_).magnitude() < 0.6f) {
            flankSide_ = -flankSide_;
            flankSince_ = v.time;
            asideUntil_ = v.time + 1.2f;
        }
        checkAt_ = v.soldierAt;
        checkTime_ = v.time;
    }
    pushing_ = pushing;
}

FightMove FightPlan::decide(const FightView& v) {
    FightMove m;
    ++frame_;
    learnLookSpeed(v);
    if (lastHealth_ >= 0 && v.health < lastHealth_ - 0.01f) hurtAt_ = v.time;
    lastHealth_ = v.health;

    // A kill on the counter: the enemy being fought has fallen where it stood.
    const bool killed = lastKills_ >= 0 && v.kills > lastKills_;
    if (killed && targetValid_) fallen_.push_back({targetAt_, v.time});
    lastKills_ = v.kills;
    std::erase_if(fallen_, [&](const Fallen& f) { return v.time - f.time > kFallenSeconds; });
    readRadar(v);

    // The enemy in sight being fought, while it stays in sight; else the nearest in sight among
    // the nearest few dots; and how high it stands.
    const Dot* seen = nullptr;
    float seenAt = kChestHeight;
    const auto look = [&](const Dot& e) {
        const float h = seenHeight ? seenHeight(e.at) : kChestHeight;
        if (h < 0) return false;
        seen = &e;
        seenAt = h;
        return true;
    };
    const Dot* same = nullptr;  // the dot of the soldier fought last frame
    if (targetValid_)
        for (const Dot& e : enemies_)
            if ((e.at - targetAt_).magnitude() < kSameEnemy && (!same || (e.at - targetAt_).magnitude() < (same->at - targetAt_).magnitude()))
                same = &e;
    if (same) look(*same);
    // One that ducked out of sight a moment ago is still fought (aimed at, not shot at): it comes
    // back up where it went down. Only then does the bot look for another.
    const bool remembered = !seen && same && v.time - seenTime_ < kSightMemory;
    for (int i = 0; i < static_cast<int>(enemies_.size()) && i < kLookedAt && !seen && !remembered; ++i) look(enemies_[i]);
    const bool inSight = seen != nullptr;
    if (inSight) {
        flankTurns_ = 0;
        flankSince_ = -1;
        seenTime_ = v.time;
        seenHeightThen_ = seenAt;
    } else if (remembered) {
        seen = same;
        seenAt = seenHeightThen_;
    }
    // Rounds gone from the gun in hand while shooting at the one in sight (a reload or a switch
    // shows more, not fewer).
    if (killed) wastedRounds_ = 0;
    if (lastRounds_ > v.rounds) {
        if (inSight) wastedRounds_ += lastRounds_ - v.rounds;
        lastShotAt_ = v.time;
    }
    lastRounds_ = v.rounds;
    const bool gunHeldDown = firingSince_ >= 0 && v.time - firingSince_ > kNoShotSeconds && v.time - lastShotAt_ > kNoShotSeconds;
    if (wastedRounds_ >= kWastedRounds || gunHeldDown) {
        wastedRounds_ = 0;
        moveOnUntil_ = v.time + kMoveOnSeconds;
        flankSide_ = -flankSide_;
        flankSince_ = v.time;
    }
    targetValid_ = seen != nullptr;
    if (seen) {
        targetAt_ = seen->at;
        lastSeenAt_ = seen->at;
        seenAny_ = true;
    }

    const float share = v.maxHealth > 0 ? v.health / v.maxHealth : 1.0f;
    const Dot* box = nullptr;
    for (const Dot& b : boxes_) {
        const bool givenUp = v.time - givenUpBoxTime_ < kBoxGiveUpSeconds && (b.at - givenUpBoxAt_).magnitude() < 1.5f;
        if (!givenUp && b.distance <= kHealthBoxReach) {
            box = &b;
            break;
        }
    }
    // A box is worth the walk when hurt and no one is shooting or in reach in sight, or when badly
    // hurt and the box is a few steps away.
    const bool underFire = v.time - hurtAt_ < 2.0f;
    bool wantBox = box && ((share < 0.8f && !underFire && (!seen || seen->distance > kFireRange)) ||
                           (share < 0.45f && box->distance < 4.0f));
    if (wantBox) {
        if (boxSince_ < 0 || (box->at - boxAt_).magnitude() > 1.5f) boxSince_ = v.time;
        boxAt_ = box->at;
        if (v.time - boxSince_ > kBoxWalkSeconds) {
            givenUpBoxAt_ = box->at;
            givenUpBoxTime_ = v.time;
            wantBox = false;
        }
    } else {
        boxSince_ = -1;
    }
    if (wantBox) {
        m.intent = "health box";
        walkTo(v, box->at, m);
    } else if (seen && v.time >= moveOnUntil_) {
        fight(v, *seen, seenAt, inSight, m);
    } else if (seen) {
        flank(v, *seen, m);
    } else if (!enemies_.empty()) {
        flank(v, enemies_.front(), m);
    } else {
        // No one on the radar: the fight is where it was last seen, or in the middle of the map.
        const Vector2 goal = seenAny_ ? lastSeenAt_ : Vector2{0, 0};
        if ((goal - v.soldierAt).magnitude() > kExploreStop) {
            m.intent = "explore";
            walkTo(v, goal, m);
        } else {
            seenAny_ = false;  // nothing here any more: the middle next
        }
    }
    unstick(v, m);
    if (!m.pad.fire) firingSince_ = -1;
    else if (firingSince_ < 0) firingSince_ = v.time;

    // Reload an empty gun that has a spare magazine, or one that is running low while no one is in
    // sight; switch when it has none. A full magazine is the most rounds this gun has shown.
    fullRounds_ = std::max(fullRounds_, v.rounds);
    const bool runningLow = !inSight && v.rounds * 3 <= fullRounds_;
    if ((v.rounds == 0 || runningLow) && v.magazines > 0 && v.time - reloadAt_ > 2.5f) {
        m.pad.reload = true;
        reloadAt_ = v.time;
    } else if (v.rounds == 0 && v.magazines == 0 && v.time - switchAt_ > 2.0f) {
        m.pad.switchGun = true;
        switchAt_ = v.time;
        fullRounds_ = 0;
    }
    // Hurt and under fire while reloading: duck into cover.
    if (v.time - hurtAt_ < 0.5f && v.rounds == 0 && v.time - coverAt_ > 4.0f) {
        m.pad.cover = true;
        coverAt_ = v.time;
    }
    // A health box when low.
    if (v.healthBoxUsable && share < 0.4f && v.time - healthBoxAt_ > 2.0f) {
        m.useHealthBox = true;
        healthBoxAt_ = v.time;
    }

    lastViewYaw_ = v.viewYaw;
    lastViewPitch_ = v.viewPitch;
    lastLook_ = m.lookPixels;
    haveLast_ = true;
    return m;
}

}  // namespace sl
