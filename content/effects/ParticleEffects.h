#pragma once
// The game's particle looks. Each returns settings for a ParticleSystem; effects meant to be
// pooled (everything but fire and smoke, which loop) deactivate their object when done. The
// impact looks are one per kind of surface a bullet can hit.
#include "engine/render/ParticleSystem.h"

#include <string>

namespace sl::particle_effects {

ParticleSettings muzzleFlash();    // a short burst of hot sparks along the barrel
ParticleSettings blood();          // dark red droplets that fall
ParticleSettings impactSparks();   // metal: bright sparks
ParticleSettings impactSplinters(); // wood: brown chips
ParticleSettings impactDust();     // brick and concrete: grey-red dust puff
ParticleSettings impactSplash();   // water: pale droplets thrown up
ParticleSettings impactShards();   // glass: glinting shards
ParticleSettings impactDirt();     // earth: brown clods and dust
ParticleSettings fire();           // a looping flame
ParticleSettings smoke();          // a looping column of dark smoke
ParticleSettings explosion();      // a fireball burst with debris
ParticleSettings glowSpot();
// The look of a level pool's effect by its tag ("Blood", "MetalImpact", "WoodImpact", "WaterImpact",
// "GlassImpactEffect", "DirtImpact"; any other impact is dust).
ParticleSettings forPoolTag(const std::string& tag);       // a small looping glow, e.g. where a laser meets a wall

}  // namespace sl::particle_effects
