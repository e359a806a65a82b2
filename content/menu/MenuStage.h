#pragma once
// The 3D stage behind the menu: a camera, the sun, a floor and a back wall, the turning gun
// models (two per gun: the gun on its stand and its spare magazines) and the soldier models
// "Sol_1" and "Sol_2" under one turning parent. The gun stand and the soldier stand start hidden;
// the menu's panels show the one that belongs to them.
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace sl {

class Engine;
class GameObject;

struct MenuStage {
    Ref<GameObject> gunStage;      // shown with the gun panel
    Ref<GameObject> soliderStage;  // shown with the home and soldier panels
    Ref<GameObject> soliderParent; // holds "Sol_1" and "Sol_2"
    struct GunModels {
        std::string gun;
        Ref<GameObject> model;     // the gun on its stand, turning
        Ref<GameObject> magazines; // beside the stand
    };
    std::vector<GunModels> guns;   // in catalog order
};

MenuStage buildMenuStage(Engine& engine);

}  // namespace sl
