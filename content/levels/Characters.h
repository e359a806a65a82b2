#pragma once
// The level's characters: the two player models and the enemy soldier template, each with its
// health, hit boxes and guns.
#include "engine/core/ObjectTemplate.h"
#include "game/combat/WeaponInfo.h"

#include <memory>

namespace sl {

class Camera;
class Engine;
class GameObject;
class Palette;

// What the player reads from the scene on its first frame.
struct PlayerSceneLinks {
    GameObject* cameraRig = nullptr;  // the camera rig's object
    Camera* mainCamera = nullptr;
};

// A player model (tag "Player"), inactive: the rig with its animator and hand IK, a character
// controller and a kinematic body, Health and hit boxes, the input, state record, cover, parkour,
// ladder, capsule, aim limiter, aim blocker and movement-sound components with their detector
// points, the weapon controller with two guns and the level screen's readouts.
GameObject& createPlayerCharacter(Engine& engine, const char* name, Palette& palette, const char* bodySwatch,
                                  const PlayerSceneLinks& links = {});

// The enemy soldier (tag "AI"), with a rifle or a pistol: navigation agent, capsule, kinematic rigid
// body, Health, brain, sight sphere, body model with its animator, hit boxes, gun, head health bar,
// ragdoll switch and voice.
ObjectTemplate enemyTemplate(std::shared_ptr<Palette> palette, WeaponType gunKind = WeaponType::Rifle);
// The health-box pickup (tag "HealthBox").
ObjectTemplate healthBoxTemplate(std::shared_ptr<Palette> palette);
// A short particle effect that deactivates itself when done (blood, impacts), tagged `tag`.
ObjectTemplate effectTemplate(const char* tag);

}  // namespace sl
