/*
 * Turns a catalogue gun into the numbers a gun object runs on, copying its handling values and
 * inverting the parsed rate of fire, so 10 shots a second become 0.1 s between shots.
 */
#include "content/weapons/GunTuning.h"

#include "game/profile/GameCatalog.h"
#include "engine/core/Log.h"
#include "game/combat/WeaponInfo.h"

#include <cstdlib>

namespace sl {
namespace {

// "10 /s" -> 10; a text that holds no positive number gives `fallback` with a warning.
float shotsPerSecond(const CatalogGun& gun, float fallback) {
    char* end = nullptr;
    const float value = std::strtof(gun.fireRate.c_str(), &end);
    // The negated comparison also rejects NaN, so gunTuning never divides by zero.
    if (end == gun.fireRate.c_str() || !(value > 0)) {
        Log::warn("gun catalogue: '{}' has no rate of fire in '{}'; using {} shots a second", gun.name, gun.fireRate,
                  fallback);
        return fallback;
    }
    return value;
}

}  // namespace

GunTuning gunTuning(const CatalogGun& gun) {
    const float rate = shotsPerSecond(gun, 5.0f);
    const GunHandling& h = gun.handling;
    return {h.kind == "Pistol" ? WeaponType::Pistol : WeaponType::Rifle, 1.0f / rate, h.recoilAmount,
            h.recoilRecoverTime, h.maxSpray, h.spareMagazines, h.reloadTilt};
}

}  // namespace sl
