// Gun handling: aiming and firing with a pistol and a rifle, reloading, switching guns, and the
// enemy's aim and shot poses at five aim angles (the shooting layer blends them over "Turn", "TurnY").
// "FireFree" is 1 in the player's firing clips, so a shot may be released once the fire state has
// faded in past half-way; "BZWep" holds 1 for as long as a weapon action plays.
#include "content/rig/clips/GameClips.h"
#include "content/rig/clips/HumanPose.h"
#include "content/rig/clips/Stances.h"

namespace sl::clips {

namespace {

using B = HumanBone;

enum class Gun { Pistol, Rifle };

// Arms for a gun held up at the sights; `kick` (0..1) is a shot's recoil.
void aimArms(Gun gun, float kick, HumanPose& p) {
    if (gun == Gun::Pistol) {
        // Two hands straight out in front, the left cupping the right.
        p[B::RightUpperArm] = {-86 - 7 * kick, -8, 6};
        p[B::RightLowerArm] = {-6 - 6 * kick, 0, 0};
        p[B::LeftUpperArm] = {-80 - 7 * kick, 24, -6};
        p[B::LeftLowerArm] = {-30 - 4 * kick, 0, 0};
        p[B::RightHand] = {-4 * kick, 0, 0};
    } else {
        // Stock at the right shoulder, right elbow out, left arm along the handguard.
        p[B::RightUpperArm] = {-50 - 4 * kick, -22, 32};
        p[B::RightLowerArm] = {-100, 0, 0};
        p[B::LeftUpperArm] = {-68 - 4 * kick, 34, -8};
        p[B::LeftLowerArm] = {-38, 0, 0};
        p[B::Head] = {8, -6, 4};
    }
    p[B::Chest].x = 4 - 3 * kick;
}

// Turns the upper body towards an aim `yaw` (+: to the right) and `pitch` (+: upwards).
// The chest and head take it all: the layers that play these clips leave the spine to the legs' stance.
void aimAngles(float yaw, float pitch, HumanPose& p) {
    p[B::Chest].y += 0.75f * yaw;
    p[B::Head].y += 0.25f * yaw;
    p[B::Chest].x -= 0.65f * pitch;
    p[B::Head].x -= 0.35f * pitch;
}

ClipRecipe aimClip(const std::string& name, Gun gun, float yaw, float pitch) {
    return {name, 2.0f, true, 9, [=](float phase, HumanPose& p) {
                aimArms(gun, 0, p);
                p[B::Chest].x += 0.6f * wave(phase);  // breathing sway
                aimAngles(yaw, pitch, p);
            }};
}

// One shot per loop: a sharp kick and its recovery. The loop is short so the pose stays lively
// at any rate of fire; the gun's own timer decides when rounds leave.
ClipRecipe shotClip(const std::string& name, Gun gun, float yaw, float pitch, bool releasesShots) {
    ClipRecipe r{name, gun == Gun::Pistol ? 0.3f : 0.15f, true, 9, [=](float phase, HumanPose& p) {
                     aimArms(gun, bump(0.0f, 0.12f, 0.9f, phase), p);
                     aimAngles(yaw, pitch, p);
                 }};
    if (releasesShots) r.curves.push_back(constantCurve("FireFree", 1));
    return r;
}

// Both hands low in front of the belly with the gun pointing ahead: where reloads start and end.
void lowReady(Gun gun, HumanPose& p) {
    p[B::RightUpperArm] = {-40, -10, 8};
    p[B::RightLowerArm] = {gun == Gun::Pistol ? -40.0f : -75.0f, 0, 0};
    p[B::LeftUpperArm] = {-35, 25, -8};
    p[B::LeftLowerArm] = {-60, 0, 0};
    p[B::Head].x = 18;  // looking at the gun
    p[B::Chest].x = 6;
}

}  // namespace

void addWeaponClips(ClipLibrary& lib) {
    addClip(lib, aimClip("AimPistol", Gun::Pistol, 0, 0));
    addClip(lib, aimClip("AimRifle", Gun::Rifle, 0, 0));
    addClip(lib, shotClip("FirePistol", Gun::Pistol, 0, 0, true));
    addClip(lib, shotClip("FireRifle", Gun::Rifle, 0, 0, true));

    // Reloads: the left hand drops to the belt for a fresh magazine, brings it up, slaps it home;
    // the rifle's ends with the right hand working the bolt.
    const ClipCurve busy = heldCurve("BZWep", 1, 0.93f);
    addClip(lib, {"ReloadPistol", 1.5f, false, 31, [](float phase, HumanPose& p) {
                      lowReady(Gun::Pistol, p);
                      const float down = bump(0.05f, 0.3f, 0.55f, phase), up = bump(0.45f, 0.62f, 0.8f, phase);
                      p[B::LeftUpperArm] = Vector3::lerp(p[B::LeftUpperArm], {15, 0, -18}, down);
                      p[B::LeftLowerArm].x = mathf::lerp(p[B::LeftLowerArm].x, -20, down) - 25 * up;
                      p[B::RightLowerArm].x -= 10 * bump(0.1f, 0.2f, 0.4f, phase);  // tilt the pistol to drop the magazine
                  }, {busy}});
    addClip(lib, {"ReloadRifle", 2.0f, false, 41, [](float phase, HumanPose& p) {
                      lowReady(Gun::Rifle, p);
                      const float down = bump(0.05f, 0.28f, 0.5f, phase), up = bump(0.4f, 0.55f, 0.7f, phase);
                      const float bolt = bump(0.72f, 0.8f, 0.9f, phase);
                      p[B::LeftUpperArm] = Vector3::lerp(p[B::LeftUpperArm], {18, 5, -15}, down);
                      p[B::LeftLowerArm].x = mathf::lerp(p[B::LeftLowerArm].x, -25, down) - 30 * up;
                      p[B::RightUpperArm].x += 12 * bolt;
                      p[B::RightLowerArm].x -= 30 * bolt;
                      p[B::Chest].y = 10 * bump(0.0f, 0.2f, 0.9f, phase);  // the gun turned to show its side
                  }, {busy}});
    // Switching guns: the right hand reaches back to the holster and comes round again.
    addClip(lib, {"SwitchWeapon", 0.7f, false, 15, [](float phase, HumanPose& p) {
                      lowReady(Gun::Rifle, p);
                      const float back = bump(0.0f, 0.4f, 0.9f, phase);
                      p[B::RightUpperArm] = Vector3::lerp(p[B::RightUpperArm], {35, 0, 35}, back);
                      p[B::RightLowerArm].x = mathf::lerp(p[B::RightLowerArm].x, -95, back);
                      p[B::Chest].y = -15 * back;
                      p[B::Head].y = 20 * back;
                  }, {heldCurve("BZWep", 1, 0.9f)}});

    // The enemy's shooting layer: five angles for each gun, aimed and firing.
    struct Angle { const char* suffix; float yaw, pitch; };
    const Angle angles[] = {{"Centre", 0, 0}, {"Left", -60, 0}, {"Right", 60, 0}, {"Up", 0, 40}, {"Down", 0, -40}};
    for (const Angle& a : angles) {
        addClip(lib, aimClip(std::string("EnemyAimRifle") + a.suffix, Gun::Rifle, a.yaw, a.pitch));
        addClip(lib, aimClip(std::string("EnemyAimPistol") + a.suffix, Gun::Pistol, a.yaw, a.pitch));
        addClip(lib, shotClip(std::string("EnemyShootRifle") + a.suffix, Gun::Rifle, a.yaw, a.pitch, false));
        addClip(lib, shotClip(std::string("EnemyShootPistol") + a.suffix, Gun::Pistol, a.yaw, a.pitch, false));
    }
}

}  // namespace sl::clips
