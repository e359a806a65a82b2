#pragma once
// One soldier of the catalogue ("catalog/soldiers.json"): its tile and its look. Its price, health
// and shield are the balance table's row of the same name.
#include "engine/math/Rgba.h"

#include <string>

namespace sl {

struct CatalogSolider {
    std::string name;   // "Sol_1" ...
    std::string title;  // shown on the tile
    int money = 0, health = 0, shield = 0;  // shown on the tile
    // The name of its look on the shared player model, with the look's colours; empty for a soldier
    // with a model of its own ("Sol_1").
    std::string material;
    Rgba materialColor;
    Rgba materialEmissive = Rgba::black();
    Rgba look;  // the tile's colour swatch when the profile has no look for it
};

}  // namespace sl
