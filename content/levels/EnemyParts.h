#pragma once
// The enemy soldier's parts beyond the body the player shares: what the navigation mesh walks, the
// gun in the hand, the sight sphere with its marker, the head health bar.
#include "game/combat/WeaponInfo.h"

namespace sl {

class GameObject;
class Health;
class Palette;
class ZarnAI_Brain;

// The root's agent, capsule and kinematic body. The root is on the ignore-ray layer: shots and sight
// rays pass its capsule and meet the hit boxes inside it.
void enemyRoot(GameObject& root, ZarnAI_Brain& brain);
// The catalogue's "Rifle" or "Pistol" held in the body's right hand, its barrel where the shooting
// pose faces, with an audio source for its sounds; sets the brain's gun, hand, rifle flag and audio.
WeaponInfo& enemyGun(GameObject& root, ZarnAI_Brain& brain, WeaponType kind);
// The sight: a trigger sphere of `range` metres round the root's origin (on the ignore-ray layer, so
// shots and other soldiers' sight pass it) with the marker it leaves where it saw the player.
void enemySight(GameObject& root, ZarnAI_Brain& brain, float range = 45.0f);
// The animator bridge on the body model, the head health bar (palette swatches "health_back" and
// "health_fill") and the soldier's bookkeeping.
void enemyBodyParts(GameObject& root, ZarnAI_Brain& brain, Health& health, Palette& palette);

}  // namespace sl
