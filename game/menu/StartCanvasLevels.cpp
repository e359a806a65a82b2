// Choosing the map, the level and the difficulty, and starting the level.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/level/SceneLoadingMng.h"
#include "game/menu/ChooseLevelsScript.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/BalanceText.h"
#include "game/profile/GameSetting.h"

namespace sl {
namespace {

void colourDifficulties(std::vector<Ref<Image>>& images, int white) {
    for (std::size_t i = 0; i < images.size(); ++i)
        if (Image* image = images[i].get())
            image->color = static_cast<int>(i) == white ? StartCanvas::kColor_Selected : StartCanvas::kColor_Level_Unselected;
}

}  // namespace

void StartCanvas::Click_Button_Map(const std::string& nameScene) {
    GameSetting* p = profile();
    if (!p) return;
    p->m_Name_Level_Select = nameScene;
    colourDifficulties(m_List_Image_Levels, 0);  // the profile's difficulty itself stays
    if (ChooseLevelsScript* chooser = m_chooseLevelsScript.get()) chooser->Init();
}

void StartCanvas::Click_Button_Levels(Text& text) {
    GameSetting* p = profile();
    if (!p) return;
    int level = 1;
    if (!BalanceText::parseNumber(text.text, level) || level < 1) {
        const Transform* button = text.transform().parent();
        Log::warn("menu '{}': level button '{}' reads '{}', not a level number; level 1 is chosen",
                  gameObject().name(), button ? button->gameObject().name() : text.gameObject().name(), text.text);
        level = 1;
    }
    p->m_Number_Levels = level;

    // A level never won is played on Easy; a win on Easy opens Normal; a win on Normal or Hard opens Hard.
    GameLevel state = GameLevel::Easy;
    auto stars = p->m_Dic_StarLevel.find(p->m_Name_Level_Select);
    const int index = level - 1;
    if (stars != p->m_Dic_StarLevel.end() && index >= 0 && index < static_cast<int>(stars->second.size())) {
        const int s = stars->second[static_cast<std::size_t>(index)];
        state = s == 2 || s == 3 ? GameLevel::Hard : GameLevel::Normal;
    }

    for (const Ref<GameObject>& panel : m_List_Panel)
        if (GameObject* o = panel.get())
            if (ChooseLevelsScript* chooser = o->getComponent<ChooseLevelsScript>()) {
                chooser->Func_Set_Level_Type(state);
                return;
            }
}

void StartCanvas::Click_Button_Levels_Type(int gameLevel) {
    GameSetting* p = profile();
    if (!p) return;
    if (gameLevel == 2) {
        p->m_Type_LevelGame = GameLevel::Normal;
        colourDifficulties(m_List_Image_Levels, 1);
    } else if (gameLevel == 1) {
        p->m_Type_LevelGame = GameLevel::Easy;
        colourDifficulties(m_List_Image_Levels, 0);
    } else {
        p->m_Type_LevelGame = GameLevel::Hard;
        colourDifficulties(m_List_Image_Levels, 2);
    }
}

void StartCanvas::Click_Button_Play(GameObject* m_LevelActive) {
    GameSetting* p = profile();
    if (!p || !m_LevelActive) return;
    if (!m_LevelActive->activeInHierarchy()) {
        // The first press only opens the level selection.
        for (const Ref<GameObject>& panel : m_List_Panel)
            if (GameObject* o = panel.get()) o->setActive(false);
        m_LevelActive->setActive(true);
        return;
    }
    SceneLoadingMng* loading = getComponent<SceneLoadingMng>();
    if (!loading) {
        Log::error("menu '{}': no SceneLoadingMng on the menu object; the level cannot start", gameObject().name());
        return;
    }
    if (GameObject* overlay = m_LoadingPanel.get()) overlay->setActive(true);
    if (p->m_StartFirst != 0) {
        loading->Func_Change_Scene(p->m_Name_Level_Select);
    } else {
        // The story is told once: at the first start of a level in the first run of the game.
        p->m_StartFirst = 1;
        loading->Func_Change_Scene("StoryScene");
    }
}

}  // namespace sl
