#pragma once
// How the autoplay bot fights, from what a player sees: its health bar, the rounds and spare
// magazines on the level screen, the radar's dots (enemies and dropped health boxes), the view it
// looks through (the camera) and its soldier's facing, and whether a soldier stands in plain sight
// where a dot points (`seenHeight`). Each frame it turns what it sees into stick, triggers,
// buttons, a look drag and, when hurt, a tap on the health box button.
//
// An enemy in sight is aimed at and shot once near enough; one behind a wall is walked around
// (the bot moves sideways past the cover until it sees the soldier); with no one on the radar it
// walks to where it last saw one, or to the middle of the map, where the fight comes from. Hurt,
// it walks to a health box the radar shows nearby.
#include "engine/math/Math.h"
#include "game/autoplay/BotHands.h"

#include <functional>
#include <vector>

namespace sl {

struct FightView {
    float health = 0, maxHealth = 1;
    int rounds = 0;       // in the gun in hand
    int magazines = 0;    // spare ones
    bool healthBoxUsable = false;
    bool radarShowing = false;
    std::vector<Vector2> enemies;     // radar dots, canvas units from the centre, up = the soldier's facing
    std::vector<Vector2> healthBoxes; // the same, of dropped health boxes
    float radarRadius = 1, radarRange = 1;
    float soldierYaw = 0;   // degrees, the soldier's facing around the vertical
    float viewYaw = 0;      // degrees, the camera's
    float viewPitch = 0;    // degrees, above 0 looking down
    float time = 0;         // seconds of game time
    int kills = 0;          // the level screen's kill counter
    Vector2 soldierAt;      // where the soldier stands, on the ground (x, z)
    Vector2 viewAt;         // where the camera is, on the ground (x, z): the shot goes where it looks
    float viewHeight = 0;   // the camera's height above the soldier's feet
};

struct FightMove {
    BotHands::Pad pad;
    Vector2 lookPixels;
    bool useHealthBox = false;
    // What it went for, for the trace: the bearing in the world and the distance (0: nothing).
    float targetYaw = 0, targetDistance = 0;
    const char* intent = "wait";  // "fight", "flank", "health box", "explore", "wait"
};

class FightPlan {
public:
    // The height above the soldier's feet at which a soldier is seen standing at a point of the
    // ground (x, z), or a negative value when none is in sight there. Unset: every enemy is taken
    // to stand in sight, chest high.
    std::function<float(Vector2 groundAt)> seenHeight;

    FightMove decide(const FightView& view);

private:
    struct Dot {
        Vector2 at;       // on the ground
        float distance;   // from the soldier
    };
    void learnLookSpeed(const FightView& v);
    void readRadar(const FightView& v);
    // A drag that turns the view towards a yaw and a pitch, a part of the way each frame.
    Vector2 lookTowards(const FightView& v, float yaw, float pitch) const;
    // The stick that walks the soldier towards a point, with the view turned onto it.
    void walkTo(const FightView& v, Vector2 at, FightMove& m);
    void fight(const FightView& v, const Dot& enemy, float height, bool inSight, FightMove& m);
    void flank(const FightView& v, const Dot& enemy, FightMove& m);
    // Pushed on the stick and not moving: a wall or a prop is in the way; step aside a while.
    void unstick(const FightView& v, FightMove& m);

    // How far the view turns per pixel dragged, learnt from what it did (starts at a guess).
    float degreesPerPixelX_ = 0.25f, degreesPerPixelY_ = 0.25f;
    float lastViewYaw_ = 0, lastViewPitch_ = 0;
    Vector2 lastLook_;
    Vector2 windowPixels_, windowTurn_;
    int windowFrames_ = 0;
    bool haveLast_ = false;
    float lastHealth_ = -1;
    float hurtAt_ = -100;
    float coverAt_ = -100;
    float healthBoxAt_ = -100;
    float reloadAt_ = -100;
    float switchAt_ = -100;
    int fullRounds_ = 0;  // the most rounds the gun in hand has shown: its magazine
    int frame_ = 0;
    // Where enemies fell (on the ground, x and z) and when: a fallen soldier stays on the radar a
    // few seconds, and the bot leaves its dot alone.
    struct Fallen {
        Vector2 at;
        float time;
    };
    std::vector<Fallen> fallen_;
    int lastKills_ = -1;
    bool targetValid_ = false;
    Vector2 targetAt_;  // the enemy being fought, on the ground
    std::vector<Dot> enemies_, boxes_;  // this frame's radar, nearest first
    float seenTime_ = -100, seenHeightThen_ = 0;  // when the one fought was last in sight, how high
    bool seenAny_ = false;
    Vector2 lastSeenAt_;  // where an enemy was last in sight
    // Walking around cover: which way (1 right, -1 left) and since when.
    float flankSide_ = 1, flankSince_ = -100;
    int flankTurns_ = 0;  // turns round since an enemy was last in sight
    // Getting unstuck: where the soldier was a second ago, and until when it steps aside.
    Vector2 checkAt_;
    float checkTime_ = -100, asideUntil_ = -100;
    bool pushing_ = false;
    // Shots that did nothing: rounds spent on the soldier in sight since the last kill. Too many,
    // and something the view looks past stops the bullets (a window's sill, a crate at the gun):
    // the bot moves (flanks) a while before it shoots again.
    int lastRounds_ = -1;
    int wastedRounds_ = 0;
    float moveOnUntil_ = -100;
    // The trigger held and no round gone: the soldier cannot raise the gun (a wall right in front).
    float firingSince_ = -1, lastShotAt_ = -100;
    // The health box being walked to, since when; one not reached in time is left a while (it lies
    // where the soldier cannot get: on a crate, behind a fence).
    Vector2 boxAt_;
    float boxSince_ = -1;
    Vector2 givenUpBoxAt_;
    float givenUpBoxTime_ = -100;
};

// The signed difference a - b of two angles in degrees, in -180 .. 180.
float angleDifference(float a, float b);

}  // namespace sl
