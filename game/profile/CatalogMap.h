#pragma once
// One map of the catalogue ("catalog/maps.json"): the level scene it is played in (also its
// progress key), its title and picture in the menu, and the file of its layout.
#include <string>

namespace sl {

struct CatalogMap {
    std::string name;     // the scene name and the progress key, e.g. "Level-Factory"
    std::string title;    // the caption of its picture in the menu
    std::string picture;  // the name of its painted picture in the menu ("factory", "desert", ...)
    std::string layout;   // its layout's data file inside the assets directory, e.g. "maps/factory.json"
    bool inMenu = true;   // whether the menu's map list offers it
};

}  // namespace sl
