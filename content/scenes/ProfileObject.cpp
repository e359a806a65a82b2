#include "content/scenes/ProfileObject.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/ads/AdsController.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameSetting.h"

namespace sl {

GameSetting& createProfileObject(Engine& engine) {
    GameObject& profileObject = engine.createObject("GameSetting");
    DataMng& tables = profileObject.addComponent<DataMng>();
    GameSetting& profile = profileObject.addComponent<GameSetting>();
    profile.m_DataMng = &tables;
    profile.m_AdsController = &profileObject.addComponent<AdsController>();
    // The menu's first two maps; every other map of the catalogue gets its star list too. The
    // first map is selected until the player picks another.
    const GameCatalog& catalog = GameCatalog::of(engine);
    std::vector<std::string> menuMaps;
    for (const CatalogMap& map : catalog.maps)
        if (map.inMenu) menuMaps.push_back(map.name);
    if (menuMaps.size() > 0) profile.m_Level_Name_1 = profile.m_Name_Level_Select = menuMaps[0];
    if (menuMaps.size() > 1) profile.m_Level_Name_2 = menuMaps[1];
    for (const CatalogSolider& soldier : GameCatalog::of(engine).soldiers)
        if (!soldier.material.empty())
            profile.m_Material_Soliders[soldier.name] =
                Material::make(soldier.material, soldier.materialColor, soldier.materialEmissive);
    return profile;
}

}  // namespace sl
