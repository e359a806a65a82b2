#pragma once
// The game's catalogues, as data under assets/: the guns ("catalog/guns.json"), the soldiers
// ("catalog/soldiers.json") and the maps ("catalog/maps.json"), each a list in the order the menu
// shows it, keyed by name; and the level balance ("balance/levels.json"). The menu, the scene
// registry, the profile and the level all read the same catalogue, loaded once per engine.
//
// A malformed file or entry is reported naming the file, the entry and the field, and read with a
// safe value (an entry without a name is left out; a missing file gives an empty list).
#include "game/profile/CatalogGun.h"
#include "game/profile/CatalogMap.h"
#include "game/profile/CatalogSolider.h"
#include "game/profile/LevelBalance.h"

#include <string>
#include <vector>

namespace sl {

class DataMng;
class Engine;
class TextAssets;

class GameCatalog {
public:
    std::vector<CatalogGun> guns;
    std::vector<CatalogSolider> soldiers;
    std::vector<CatalogMap> maps;
    LevelBalance levels;

    static constexpr const char* kGunsFile = "catalog/guns.json";
    static constexpr const char* kSolidersFile = "catalog/soldiers.json";
    static constexpr const char* kMapsFile = "catalog/maps.json";
    static constexpr const char* kLevelsFile = "balance/levels.json";

    static GameCatalog load(TextAssets& assets);
    // The engine's catalogue: loaded from its text assets on first use and kept by the engine. An
    // engine without text assets gets an empty catalogue (logged).
    static const GameCatalog& of(Engine& engine);

    const CatalogGun* findGun(const std::string& name) const;
    const CatalogSolider* findSolider(const std::string& name) const;
    const CatalogMap* findMap(const std::string& name) const;

    // Every gun and soldier named here has its rows in the balance tables, and every table row
    // has its entry here; each mismatch is one error naming the file and the name. True when all agree.
    bool checkAgainst(const DataMng& tables) const;
};

}  // namespace sl
