#include "content/weapons/GunTuning.h"

#include "content/menu/MenuCatalog.h"
#include "engine/core/Log.h"
#include "game/combat/WeaponInfo.h"

#include <cstdlib>

namespace sl {
namespace {

// "10 /s" -> 10; a text that holds no positive number gives `fallback` with a warning.
float shotsPerSecond(const MenuGun& gun, float fallback) {
    char* end = nullptr;
    const float value = std::strtof(gun.fireRate.c_str(), &end);
    if (end == gun.fireRate.c_str() || !(value > 0)) {
        Log::warn("gun catalogue: '{}' has no rate of fire in '{}'; using {} shots a second", gun.name, gun.fireRate,
                  fallback);
        return fallback;
    }
    return value;
}

}  // namespace

GunTuning gunTuning(const MenuGun& gun) {
    const float rate = shotsPerSecond(gun, 5.0f);
    GunTuning t{WeaponType::Rifle, 1.0f / rate, 0.04f, 0.12f, 1.0f, 4, 25.0f};
    if (gun.name == "Pistol") t = {WeaponType::Pistol, 1.0f / rate, 0.03f, 0.1f, 0.5f, 6, 0.0f};
    else if (gun.name == "Shotgun") t.recoilAmount = 0.09f, t.recoilRecoverTime = 0.25f, t.maxSpray = 3.0f;
    else if (gun.name == "Sniper") t.recoilAmount = 0.12f, t.recoilRecoverTime = 0.35f, t.maxSpray = 0.2f, t.spareMagazines = 6;
    else if (gun.name == "MachineGun") t.recoilAmount = 0.03f, t.maxSpray = 1.5f, t.spareMagazines = 3;
    return t;
}

}  // namespace sl
