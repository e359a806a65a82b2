#pragma once
// One gun of the catalogue ("catalog/guns.json"): what the shop shows and how the gun looks. Its
// capacity, damage and upgrade prices per level are the balance tables' rows of the same name.
#include "engine/math/Rgba.h"

#include <string>

namespace sl {

// The outline of a gun, in metres along its length (x, muzzle at +x) and height (y): used both for
// the turning 3D model and for the gun's picture.
struct GunShape {
    float bodyLength = 0.3f, bodyHeight = 0.12f;
    float barrelLength = 0.15f, barrelRadius = 0.02f;
    float gripLength = 0.12f;     // down from the body, slanted back
    float magazineLength = 0.1f;  // down from the body, in front of the grip (0: none)
    float stockLength = 0;        // back from the body (0: none)
    bool scope = false;
};

// How a gun handles in a level (the balance tables hold its damage and capacity).
struct GunHandling {
    std::string kind = "Rifle";     // "Rifle" (two-handed) or "Pistol"
    float recoilAmount = 0.04f;     // kick of the aim placements per shot, metres along their local x
    float recoilRecoverTime = 0.12f;  // seconds the kick takes to settle
    float maxSpray = 1.0f;          // spray accumulator amplitude
    int spareMagazines = 4;
    float reloadTilt = 25.0f;       // degrees the model tips forward while reloading (0: no reload pose)
    bool laserSight = false;        // a laser module under the barrel draws a beam where the gun points
};

struct CatalogGun {
    std::string name;      // the key of the balance tables
    std::string title;     // shown on the tile
    int price = 0;         // purchase price (0 for the guns every profile owns)
    std::string reload;    // display string
    std::string fireRate;  // display string
    // Magazine capacity and damage at table level 1: what the shop shows before the tables have
    // loaded (the gun panel's first texts, the tiles when the tables are missing).
    std::string capacity, damage;
    std::string icon;  // the name of its picture (the gun's own name unless set)
    std::string shotSound = "shot_rifle";  // the sound of one shot
    GunHandling handling;
    GunShape shape;
    Rgba bodyColor;
    Rgba accentColor;
};

}  // namespace sl
