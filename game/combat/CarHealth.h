#pragma once
// A destructible vehicle: smokes and burns under gunfire (fire below 50 hit points) and explodes
// once below 0, swapping its intact body for the burnt one.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"

namespace sl {

class GameObject;

class CarHealth : public Component {
public:
    float health = 100.0f;
    bool Exploded = false;
    Ref<GameObject> Fire;            // fire effect, on below 50
    ObjectTemplate Emission;         // the explosion, made once at SpawnPosition
    Ref<GameObject> SpawnPosition;
    Ref<GameObject> DefaultSkin;     // shown while intact
    Ref<GameObject> BurntSkin;       // shown once exploded

    static constexpr float kBurningBelow = 50.0f;

    void Takedamage(float damage) { health -= damage; }
    void EmitExplosion() { Exploded = true; }

    void onUpdate() override;
    void describeState(StateOut& out) const override;
};

}  // namespace sl
