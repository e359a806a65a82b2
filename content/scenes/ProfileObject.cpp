#include "content/scenes/ProfileObject.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSettings.h"
#include "game/menu/detail/MenuCaptions.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameConfig.h"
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
    const AdsSettings settings = configured ? *configured : AdsSettings{};
    ads.m_App_Id = settings.appId;
    ads.m_Unit_Id_Revive = settings.unitIdRevive;
    ads.m_Unit_Id_Gift = settings.unitIdGift;
    ads.m_Unit_Id_X2 = settings.unitIdX2;
    // The menu's two map pictures select the factory and the desert; the second factory map's star
    // list is loaded too, so every map has one.
    profile.m_Level_Name_1 = GameConfig::m_Level_1;
    profile.m_Level_Name_2 = GameConfig::m_Level_3;
    profile.m_Name_Level_Select = GameConfig::m_Level_1;
    profile.m_Material_Solider_2 = Material::make("Soldier_Desert", Rgba::hex(0xB59463));
    profile.m_Material_Solider_3 = Material::make("Soldier_Urban", Rgba::hex(0x6C7480));
    profile.m_Material_Solider_4 = Material::make("Soldier_Night", Rgba::hex(0x2C3444));
    profile.m_Material_Solider_5 = Material::make("Soldier_Elite", Rgba::hex(0x1F1F22), Rgba::hex(0x101820));
    createSaveProblemNotice(engine);
    return profile;
}

void createSaveProblemNotice(Engine& engine) {
    if (SaveProblemNotice::Instance.get()) return;  // one for the whole session
    Canvas& canvas = createCanvas(engine, "SaveProblemNotice");
    canvas.sortOrder = 1000;  // over every screen and dialog
    const RectSpec strip{{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-48, 56}};
    Image& banner = createImage(canvas.gameObject(), "Banner", strip, UiColor{0.42f, 0.06f, 0.05f, 0.92f});
    banner.raycastTarget = false;
    Text& text = createText(banner.gameObject(), "Text", RectSpec::fill(18, 0, 18, 0), "", 22);
    text.raycastTarget = false;
    banner.gameObject().setActive(false);
    SaveProblemNotice& notice = canvas.gameObject().addComponent<SaveProblemNotice>();
    notice.m_Text = &text;
    notice.m_Banner = &banner.gameObject();
}

void chooseLevelAsTheMenuWould(GameSetting& profile, const std::string& map, int level, GameLevel difficulty) {
    profile.m_Name_Level_Select = map;
    profile.m_Number_Levels = level;
    profile.m_Type_LevelGame = difficulty;
    // The menu shows the equipped soldier, or the first one when the stored name is not playable.
    const std::string soldier = detail::isPlayableSolider(profile.m_Name_Solider) ? profile.m_Name_Solider : "Sol_1";
    if (const DataMng* tables = profile.m_DataMng.get())
        if (const SoliderData* row = tables->Find_Solider(soldier)) profile.m_Number_Health_Player = row->m_health;
}

}  // namespace sl
