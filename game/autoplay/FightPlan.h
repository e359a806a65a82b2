#pragma once
// How the autoplay bot fights, from what a player sees: its health bar, the rounds and spare
// magazines on the level screen, the radar's enemy dots, and the view it looks through (the
// camera) and its soldier's facing. Each frame it turns what it sees into stick, triggers,
// buttons, a look drag and, when hurt, a tap on the health box button.
#include "engine/math/Math.h"
#include "game/autoplay/BotHands.h"

#include <vector>

namespace sl {

struct FightView {
    float health = 0, maxHealth = 1;
    int rounds = 0;       // in the gun in hand
    int magazines = 0;    // spare ones
    bool healthBoxUsable = false;
    bool radarShowing = false;
    std::vector<Vector2> enemies;  // radar dots, canvas units from the centre, up = the soldier's facing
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
    // What it aimed at, for the trace: the enemy's bearing in the world and its distance (0: none).
    float targetYaw = 0, targetDistance = 0;
};

class FightPlan {
public:
    FightMove decide(const FightView& view);

private:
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
};

// The signed difference a - b of two angles in degrees, in -180 .. 180.
float angleDifference(float a, float b);

}  // namespace sl
