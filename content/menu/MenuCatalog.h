#pragma once
// What the menu's shops offer: every gun of the balance tables with its purchase price and the
// display strings the tables do not hold (reload time, rate of fire), and the five soldiers with the
// values their tiles show. The shops charge what the tables say; the tile values must agree with
// them (a test checks it).
#include "engine/render/Rgba.h"

#include <string>
#include <vector>

namespace sl {

// The outline of a gun, in metres along its length (x, muzzle at +x) and height (y): used both for
// the turning 3D model and for the gun's picture.
struct GunShape {
    float bodyLength = 0.3f, bodyHeight = 0.12f;
    float barrelLength = 0.15f, barrelRadius = 0.02f;
    float gripLength = 0.12f;        // down from the body, slanted back
    float magazineLength = 0.1f;     // down from the body, in front of the grip (0: none)
    float stockLength = 0;           // back from the body (0: none)
    bool scope = false;
};

struct MenuGun {
    std::string name;      // the key of the balance tables
    std::string title;     // shown on the tile
    int price = 0;         // purchase price (0 for the guns every profile owns)
    std::string reload;    // display string
    std::string fireRate;  // display string
    // Magazine capacity and damage at table level 1: what the shop shows before the tables have
    // loaded (the gun panel's first texts, the tiles when the tables are missing).
    std::string capacity, damage;
    GunShape shape;
    Rgba bodyColor;
    Rgba accentColor;
};

struct MenuSolider {
    std::string name;   // "Sol_1" ... "Sol_5"
    std::string title;  // shown on the tile
    int money = 0, health = 0, shield = 0;
    std::string material;  // the name of its look on the shared model; empty for "Sol_1" (own model)
    Rgba look;             // the tile's colour swatch when the profile has no look for it
};

const std::vector<MenuGun>& menuGuns();
const std::vector<MenuSolider>& menuSoliders();

}  // namespace sl
