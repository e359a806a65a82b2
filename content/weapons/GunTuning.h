#pragma once
// What a gun's catalogue entry does not say and the balance tables leave to the gun object: its
// kind, rate of fire, recoil, spray amplitude and spare magazines. Values and their reasons are in
// docs/BALANCE.md.
#include <string_view>

namespace sl {

struct MenuGun;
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
GunTuning gunTuning(const MenuGun& gun);

}  // namespace sl
