#pragma once
// The level's characters: the two player models and the enemy soldier template, each with its
// health, hit boxes and guns.
#include "engine/core/ObjectTemplate.h"
#include "game/combat/WeaponInfo.h"

#include <memory>

namespace sl {

class Engine;
class GameObject;
class Palette;

// A player model (tag "Player"), inactive, with Health, hit boxes, a character controller, the
// weapon controller with two guns and the level screen's readouts.
GameObject& createPlayerCharacter(Engine& engine, const char* name, Palette& palette, const char* bodySwatch);

// The enemy soldier (tag "AI"), with a rifle or a pistol: navigation agent, capsule, kinematic rigid
// body, Health, brain, sight sphere, body model with its animator, hit boxes, gun, head health bar,
// ragdoll switch and voice.
ObjectTemplate enemyTemplate(std::shared_ptr<Palette> palette, WeaponType gunKind = WeaponType::Rifle);
// The health-box pickup (tag "HealthBox").
ObjectTemplate healthBoxTemplate(std::shared_ptr<Palette> palette);
// A short particle effect that deactivates itself when done (blood, impacts), tagged `tag`.
ObjectTemplate effectTemplate(const char* tag);

}  // namespace sl
