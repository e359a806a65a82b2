#pragma once
// What the gun object needs beyond the balance tables: its kind, rate of fire, recoil, spray
// amplitude and spare magazines, from its catalogue entry (its "fireRate" and "tuning";
// "catalog/guns.json"). The reasons for the values are in docs/BALANCE.md.
#include <string_view>

namespace sl {

struct CatalogGun;
enum class WeaponType;

struct GunTuning {
    WeaponType type;
    float fireRate;           // seconds between shots
    float recoilAmount;       // kick of the aim placements per shot, metres along their local x
    float recoilRecoverTime;  // seconds the kick takes to settle
    float maxSpray;           // spray accumulator amplitude
    int spareMagazines;
    float reloadTilt;         // degrees the model tips forward while reloading (0: no reload pose)
};

// The tuning of a catalogue gun; its rate of fire is the catalogue's shots per second.
GunTuning gunTuning(const CatalogGun& gun);

}  // namespace sl
