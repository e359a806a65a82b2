/*
 * Builds the recipes for a blast and for a falling bomb, and sets up the object that drops the
 * bombs. Both recipes share one helper that puts the trigger volume, the damage component, the
 * sound and the fireball on an object. A stand-alone explosion gets them on its root, while a bomb
 * keeps them on an inactive child that its fuse component holds. The dropper receives the bomb
 * recipe and whole-number X and Z bounds taken from the map layout.
 */
#include "content/levels/Explosives.h"

#include "content/levels/LevelMaps.h"
#include "content/sounds/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "content/effects/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/combat/DestroyAfter.h"
#include "game/combat/ExplosionDeath.h"
#include "game/combat/ExplosionFx.h"
#include "game/combat/TriggerExplosion.h"
#include "game/combat/spawner.h"

#include <cmath>

namespace sl {
namespace {

constexpr float kBlastVolumeRadius = 4.0f;  // who is caught in it takes the blast's damage
constexpr float kBombLifeSeconds = 30.0f;   // a bomb that never finds the ground (a roof) goes quietly
constexpr float kBlastLifeSeconds = 4.0f;   // a vehicle's blast, once its fireball and sound are over

ObjectTemplate fireballTemplate() {
    return ObjectTemplate("Fireball", [](GameObject& root) { root.addComponent<ParticleSystem>(particle_effects::explosion()); });
}

// The blast volume, its sound and its fireball, on `blast`.
void addBlast(GameObject& blast) {
    blast.addComponent<SphereCollider>(kBlastVolumeRadius).setTrigger(true);
    blast.addComponent<ExplosionDeath>();
    ExplosionFx& fx = blast.addComponent<ExplosionFx>();
    // Without a sound bank the clip stays at its default and the rest of the blast is still built.
    if (const SoundBank* sounds = blast.engine().service<SoundBank>()) fx.m_Sound = sounds->clip("explosion");
    fx.m_Fireball = fireballTemplate();
}

}  // namespace

ObjectTemplate explosionTemplate() {
    return ObjectTemplate("Explosion", [](GameObject& root) {
        addBlast(root);
        DestroyAfter::Schedule(root, kBlastLifeSeconds);
    });
}

ObjectTemplate bombTemplate(std::shared_ptr<Palette> palette) {
    // The palette is captured by value, so the recipe shares ownership and can still find its
    // material when a bomb is made long after this function has returned.
    return ObjectTemplate("Bomb", [palette](GameObject& root) {
        Engine& engine = root.engine();
        root.addComponent<MeshRenderer>(primitives::capsule(0.2f, 0.9f, 8), palette->material("gear"));
        root.addComponent<SphereCollider>(0.3f);
        root.addComponent<RigidBody>(50.0f);
        DestroyAfter::Schedule(root, kBombLifeSeconds);

        GameObject& blast = engine.createObject("Explosion", &root.transform());
        addBlast(blast);
        // The blast is fully built first and then switched off, so it rides along inactive while
        // the bomb falls. The fuse below gets this same object as its child.
        blast.setActive(false);

        TriggerExplosion& fuse = root.addComponent<TriggerExplosion>();
        fuse.mytag = kGroundTag;
        fuse.child = &blast;
    });
}

void buildBombDropper(Engine& engine, const MapLayout& layout, std::shared_ptr<Palette> palette) {
    GameObject& object = engine.createObject("BombSpawner");
    spawner& drops = object.addComponent<spawner>();
    drops.ObjectToSpawn = bombTemplate(std::move(palette));
    // The map says where the bombs fall; without a word from it, over its ground.
    Vector2 low{layout.groundCentre.x - layout.groundSize.x / 2, layout.groundCentre.z - layout.groundSize.y / 2};
    Vector2 high{layout.groundCentre.x + layout.groundSize.x / 2, layout.groundCentre.z + layout.groundSize.y / 2};
    if (layout.hasBombArea) {
        low = layout.bombAreaMin;
        high = layout.bombAreaMax;
    }
    // The bounds are whole numbers rounded inwards, so they never reach past the area: -12.5 to
    // 12.5 becomes -12 to 12. The y of these two-part vectors carries the world's Z.
    drops.m_Min_X = static_cast<int>(std::ceil(low.x));
    drops.m_Max_X = static_cast<int>(std::floor(high.x));
    drops.m_Min_Z = static_cast<int>(std::ceil(low.y));
    drops.m_Max_Z = static_cast<int>(std::floor(high.y));
}

}  // namespace sl
