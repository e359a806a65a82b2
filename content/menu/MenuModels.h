#pragma once
// Low-poly models of the menu's previews, made of the renderer's primitive shapes.
#include "game/profile/GameCatalog.h"
#include "engine/math/Math.h"

#include <memory>

namespace sl {

class GameObject;
struct Material;

// The gun as children of `root`, its length along x (muzzle at +x), centred on the root.
void buildGunModel(GameObject& root, const CatalogGun& gun);
// A few spare magazines lying in a row, as children of `root`.
void buildMagazines(GameObject& root, const CatalogGun& gun);

// Soldier "Sol_1": a model of its own.
void buildRecruitModel(GameObject& root);
// The model "Sol_2" shares with "Sol_3" ... "Sol_5": children 0, 1 and 2 (body, legs, arms) wear
// `look`; the other parts keep theirs.
void buildSharedSoliderModel(GameObject& root, std::shared_ptr<const Material> look);

}  // namespace sl
