#pragma once
// The level chooser of the menu: pages of 20 level buttons for the selected map, with locks on the
// levels not yet reached and one to three stars on the levels won; the map pictures (one per map
// the menu offers); and the locks of the difficulty buttons. Progress and stars come from the profile and the preference
// store; the chooser keeps only the page shown and the cached progress, rebuilt whenever it opens.
//
// Its object holds the map pictures (m_Map_Images) and the difficulty buttons "Button_Easy", "Button_Normal" and "Button_Hard", each with its lock icon as
// child 0. Each level button under m_Transform_Content has a Button, an Image (its face), a Text
// (the number), a child "Lock_Image" and a child "Star" whose children 0, 1, 2 are the stars.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTypes.h"
#include "game/profile/GameLevel.h"

#include <string>
#include <utility>
#include <vector>

namespace sl {

class GameObject;
class Image;

class ChooseLevelsScript : public Component {
public:
    static constexpr int kLevelsPerPage = 20;

    int m_nowLevel = 1;                   // picks the first page shown: m_nowLevel / 20
    Ref<GameObject> m_Transform_Content;  // parent of one page of level buttons
    int numberN = 0;                      // the page shown, from 0
    int m_startLevelNumber = 1;           // progress of the selected map: its highest unlocked level
    UiSprite m_Sprite_Choose;             // the chosen level, and the newest unlocked one
    UiSprite m_Sprite_Played;             // a level won
    UiSprite m_Sprite_LevelChoose;        // the selected map picture
    UiSprite m_Sprite_Level;              // the other map picture
    UiSprite m_Star_Done;                 // a star earned
    UiSprite m_Star_Normal;               // a star not earned
    // The map pictures in menu order, each with the map (scene) it selects.
    std::vector<std::pair<std::string, Ref<GameObject>>> m_Map_Images;

    void onFirstFrame() override;  // the map pictures
    void onEnable() override;      // Init, each time the chooser opens
    void describeState(StateOut& out) const override;

    void Init();
    void Func_Click_Button_Next();
    void Func_Click_Button_Back();
    // A level button was pressed; it passes its own face.
    void Func_Click_Level(Image* image);
    // Shows which difficulties the chosen level opens and preselects `state`, the hardest open one
    // (the menu's level choice decides it from the stars); sets the profile's difficulty.
    void Func_Set_Level_Type(GameLevel state);
    // The map pictures: the selected map's picture highlighted.
    void Func_Show_Map_Images();

private:
    void layoutPage(bool newestLevelRule);
    void lockDifficulty(const char* buttonName, bool locked);
    GameObject* child(const char* name) const;
    std::string mapKey() const;
};

}  // namespace sl
