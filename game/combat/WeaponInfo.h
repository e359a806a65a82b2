#pragma once
// One gun, the player's or an enemy's: damage, rate of fire, rounds and spare magazines.
// (Firing, reloading and recoil are not built yet; the level flow sets and reads these values.)
#include "engine/core/Component.h"
#include "engine/core/StateOut.h"

namespace sl {

enum class WeaponType { Rifle = 0, Pistol = 1 };

class WeaponInfo : public Component {
public:
    WeaponType Type = WeaponType::Rifle;
    float Damage = 10.0f;    // of one bullet
    float fireRate = 0.7f;   // seconds between shots
    int AmmoLeft = 30;       // rounds in the magazine
    int megazine = 3;        // spare magazines

    void describeState(StateOut& out) const override {
        out.add("AmmoLeft", AmmoLeft);
        out.add("megazine", megazine);
        out.add("Damage", Damage);
    }
};

}  // namespace sl
