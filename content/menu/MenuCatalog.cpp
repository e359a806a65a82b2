/*
 * Holds the shop's guns and soldiers as two fixed lists. Each is built on the first call of its
 * function and then kept, so the returned references stay valid between scenes and callers share
 * one copy. Entries are filled by position, so reordering a struct's fields means reordering these
 * rows.
 */
#include "content/menu/MenuCatalog.h"

namespace sl {

const std::vector<MenuGun>& menuGuns() {
    // After the price come reload time, rate of fire, capacity and damage. A zero in the shape
    // leaves a part out: the Pistol has neither magazine nor stock.
    static const std::vector<MenuGun> guns = {
        {"Pistol", "Pistol", 0, "1.2 s", "3.3 /s", "12", "20", {0.20f, 0.11f, 0.04f, 0.018f, 0.11f, 0.0f, 0.0f, false},
         Rgba::hex(0x3A3F47), Rgba::hex(0xC9A227)},
        {"UZI", "UZI", 0, "1.6 s", "10 /s", "30", "14", {0.24f, 0.12f, 0.06f, 0.016f, 0.11f, 0.16f, 0.0f, false},
         Rgba::hex(0x2F3338), Rgba::hex(0x8E9AA6)},
        {"Shotgun", "Shotgun", 800, "2.4 s", "1.1 /s", "6", "60", {0.34f, 0.10f, 0.42f, 0.026f, 0.11f, 0.0f, 0.26f, false},
         Rgba::hex(0x6B4A2F), Rgba::hex(0x2B2B2B)},
        {"Rifle", "Assault Rifle", 1500, "2.0 s", "8 /s", "30", "28", {0.40f, 0.13f, 0.30f, 0.018f, 0.12f, 0.18f, 0.28f, false},
         Rgba::hex(0x4B5320), Rgba::hex(0x252525)},
        {"Sniper", "Sniper", 2500, "2.8 s", "0.7 /s", "5", "90", {0.46f, 0.11f, 0.52f, 0.016f, 0.12f, 0.09f, 0.32f, true},
         Rgba::hex(0x3E4A56), Rgba::hex(0x1E1E1E)},
        {"MachineGun", "Machine Gun", 4000, "3.5 s", "14 /s", "80", "22", {0.52f, 0.17f, 0.40f, 0.024f, 0.12f, 0.22f, 0.24f, false},
         Rgba::hex(0x2E2E2E), Rgba::hex(0xB35C1E)},
    };
    return guns;
}

// The three numbers are price, health and shield, so "Sol_2" costs 600 and shows 125 and 10.
const std::vector<MenuSolider>& menuSoliders() {
    // The looks' names are the ones the profile gives its materials for "Sol_2" ... "Sol_5".
    static const std::vector<MenuSolider> soldiers = {
        {"Sol_1", "Recruit", 0, 100, 0, "", Rgba::hex(0x5E6B3A)},
        {"Sol_2", "Desert Ranger", 600, 125, 10, "Soldier_Desert", Rgba::hex(0xB8A078)},
        {"Sol_3", "Urban Ops", 1500, 150, 20, "Soldier_Urban", Rgba::hex(0x6E7580)},
        {"Sol_4", "Night Stalker", 3000, 180, 30, "Soldier_Night", Rgba::hex(0x252B3A)},
        {"Sol_5", "Elite Guard", 5000, 220, 40, "Soldier_Elite", Rgba::hex(0x6B1F2A)},
    };
    return soldiers;
}

}  // namespace sl
