/*
 * Puts the profile, the balance tables and the ads controller on one object, links them through
 * pointers, and fills them from the ads settings and the catalogue. The same call makes the hidden
 * save-problem banner. The command-line path later writes its choice into that profile, and it
 * needs the tables linked here to look up the soldier's health.
 */
#include "content/scenes/ProfileObject.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSettings.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameSetting.h"
#include "game/profile/SaveProblemNotice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace sl {

GameSetting& createProfileObject(Engine& engine) {
    GameObject& profileObject = engine.createObject("GameSetting");
    DataMng& tables = profileObject.addComponent<DataMng>();
    GameSetting& profile = profileObject.addComponent<GameSetting>();
    profile.m_DataMng = &tables;
    AdsController& ads = profileObject.addComponent<AdsController>();
    profile.m_AdsController = &ads;
    const AdsSettings* configured = engine.service<AdsSettings>();
    // A copy, so that a missing AdsSettings service simply means default-constructed settings.
    const AdsSettings settings = configured ? *configured : AdsSettings{};
    ads.m_App_Id = settings.appId;
    ads.m_Unit_Id_Revive = settings.unitIdRevive;
    ads.m_Unit_Id_Gift = settings.unitIdGift;
    ads.m_Unit_Id_X2 = settings.unitIdX2;
    // The menu's first two maps; every other map of the catalogue gets its star list too. The
    // first map is selected until the player picks another.
    const GameCatalog& catalog = GameCatalog::of(engine);
    std::vector<std::string> menuMaps;
    for (const CatalogMap& map : catalog.maps)
        if (map.inMenu) menuMaps.push_back(map.name);
    // With one menu map the second name keeps its default, and with none the selection does too.
    if (menuMaps.size() > 0) profile.m_Level_Name_1 = profile.m_Name_Level_Select = menuMaps[0];
    if (menuMaps.size() > 1) profile.m_Level_Name_2 = menuMaps[1];
    // A soldier without a material name gets no entry in the map, so readers must expect a missing
    // key.
    for (const CatalogSolider& soldier : GameCatalog::of(engine).soldiers)
        if (!soldier.material.empty())
            profile.m_Material_Soliders[soldier.name] =
                Material::make(soldier.material, soldier.materialColor, soldier.materialEmissive);
    createSaveProblemNotice(engine);
    return profile;
}

void createSaveProblemNotice(Engine& engine) {
    if (SaveProblemNotice::Instance.get()) return;  // one for the whole session
    Canvas& canvas = createCanvas(engine, "SaveProblemNotice");
    canvas.sortOrder = 1000;  // over every screen and dialog
    const RectSpec strip{{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-48, 56}};
    Image& banner = createImage(canvas.gameObject(), "Banner", strip, UiColor{0.42f, 0.06f, 0.05f, 0.92f});
    // Neither the strip nor its text is a raycast target, because this canvas lies above the
    // others and would otherwise catch clicks meant for the screen below.
    banner.raycastTarget = false;
    Text& text = createText(banner.gameObject(), "Text", RectSpec::fill(18, 0, 18, 0), "", 22);
    text.raycastTarget = false;
    // Hides the banner and, with it, its child text. The notice component goes on the canvas
    // object instead, which stays active and can show the banner again.
    banner.gameObject().setActive(false);
    SaveProblemNotice& notice = canvas.gameObject().addComponent<SaveProblemNotice>();
    notice.m_Text = &text;
    notice.m_Banner = &banner.gameObject();
}

void chooseLevelAsTheMenuWould(GameSetting& profile, const std::string& map, int level, GameLevel difficulty) {
    profile.m_Name_Level_Select = map;
    profile.m_Number_Levels = level;
    profile.m_Type_LevelGame = difficulty;
    // The menu shows the equipped soldier, or the catalogue's first one when the stored name is not in it.
    const GameCatalog& catalog = GameCatalog::of(profile.engine());
    // The fallback is local: m_Name_Solider itself is not rewritten. An empty catalogue leaves the
    // stored name in use.
    const std::string soldier = catalog.findSolider(profile.m_Name_Solider) ? profile.m_Name_Solider
                                : catalog.soldiers.empty()                  ? profile.m_Name_Solider
                                                                            : catalog.soldiers.front().name;
    // Without tables, or without a row for this soldier, the health already in the profile stays.
    if (const DataMng* tables = profile.m_DataMng.get())
        if (const SoliderData* row = tables->Find_Solider(soldier)) profile.m_Number_Health_Player = row->m_health;
}

}  // namespace sl
