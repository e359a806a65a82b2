/*
 * Draws one page of level buttons from the profile's progress and stars for the selected map, and
 * marks the chosen map picture and difficulty. Opening the chooser runs Init, which caches the
 * progress in m_startLevelNumber and picks the page in numberN; layoutPage draws from these two,
 * and the page controls change numberN and draw again. The same buttons serve every page, so a
 * layout has to set locks and stars both ways.
 */
#include "game/menu/ChooseLevelsScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "engine/ui/Ui.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameSetting.h"

namespace sl {

GameObject* ChooseLevelsScript::child(const char* name) const {
    GameObject* o = childObject(gameObject(), name);
    if (!o) Log::error("level chooser '{}': no child '{}'", gameObject().name(), name);
    return o;
}

// The selected map; a selection the catalogue does not know counts as the menu's last map.
std::string ChooseLevelsScript::mapKey() const {
    GameSetting* p = GameSetting::Instance.get();
    const std::string selected = p ? p->m_Name_Level_Select : std::string();
    const GameCatalog& catalog = GameCatalog::of(engine());
    if (catalog.findMap(selected)) return selected;
    // Searching from the back finds the last map with inMenu set; if there is none, the unknown
    // name is returned unchanged.
    for (auto it = catalog.maps.rbegin(); it != catalog.maps.rend(); ++it)
        if (it->inMenu) return it->name;
    return selected;
}

void ChooseLevelsScript::onFirstFrame() { Func_Show_Map_Images(); }

void ChooseLevelsScript::onEnable() { Init(); }

void ChooseLevelsScript::Func_Show_Map_Images() {
    // The selected map's picture is highlighted; a map without a picture highlights the last one.
    GameSetting* p = GameSetting::Instance.get();
    const std::string selected = p ? p->m_Name_Level_Select : std::string();
    // The size is unsigned, so an empty list is tested first; subtracting 1 from 0 would wrap
    // round to a huge index.
    std::size_t highlighted = m_Map_Images.empty() ? 0 : m_Map_Images.size() - 1;
    for (std::size_t i = 0; i < m_Map_Images.size(); ++i)
        if (m_Map_Images[i].first == selected) highlighted = i;
    for (std::size_t i = 0; i < m_Map_Images.size(); ++i)
        if (GameObject* picture = m_Map_Images[i].second.get())
            if (Image* image = picture->getComponent<Image>())
                image->sprite = i == highlighted ? m_Sprite_LevelChoose : m_Sprite_Level;
}

void ChooseLevelsScript::Init() {
    GameSetting* p = GameSetting::Instance.get();
    if (!p || !p->loaded()) {
        Log::warn("level chooser '{}': opened before the profile has loaded; the page stays as it is",
                  gameObject().name());
        return;
    }
    const std::string key = mapKey();
    m_startLevelNumber = p->Stored_Progress(key);
    if (m_startLevelNumber < 0)
        Log::warn("preference '{}': progress {} is below 0; read as level 1", key, m_startLevelNumber);
    // Level 1 has to be open even with no progress stored, and the profile's own level number is
    // put back to 1 along with the cached one.
    if (m_startLevelNumber <= 0) {
        m_startLevelNumber = 1;
        p->m_Number_Levels = 1;
    }
    numberN = m_nowLevel / kLevelsPerPage;
    layoutPage(true);
}

void ChooseLevelsScript::layoutPage(bool newestLevelRule) {
    GameObject* content = m_Transform_Content.get();
    GameSetting* p = GameSetting::Instance.get();
    if (!content || !p) return;
    const std::string key = mapKey();
    // Gives the stars reference something to bind to when the map has no entry, without adding an
    // empty entry to the profile.
    static const std::vector<int> noStars;
    auto starsIt = p->m_Dic_StarLevel.find(key);
    const std::vector<int>& stars = starsIt != p->m_Dic_StarLevel.end() ? starsIt->second : noStars;

    const int count = content->transform().childCount();
    for (int i = 0; i < count; ++i) {
        GameObject& levelButton = content->transform().child(i)->gameObject();
        // Children count from 0 and levels from 1: on page 1, child 4 shows 20 * 1 + 4 + 1 = 25.
        const int n = kLevelsPerPage * numberN + i + 1;
        if (Text* number = firstTextInChildren(levelButton)) number->text = std::to_string(n);
        Button* button = levelButton.getComponent<Button>();
        GameObject* lock = childObject(levelButton, "Lock_Image");
        GameObject* starRow = childObject(levelButton, "Star");

        // With a progress of 7, levels 8 and up are locked, 1 to 6 count as won, and 7 is the
        // newest open one, which shows no stars.
        if (n > m_startLevelNumber) {
            if (button) button->setInteractable(false);
            if (lock) lock->setActive(true);
            if (starRow) starRow->setActive(false);
            continue;
        }
        if (button) button->setInteractable(true);
        if (lock) lock->setActive(false);
        Image* face = levelButton.getComponent<Image>();
        if (n < m_startLevelNumber) {
            if (face) face->sprite = m_Sprite_Played;
            if (!starRow) continue;
            starRow->setActive(true);
            int s = 1;
            // Level n has its stars at index n - 1. The list can be shorter than the progress, so
            // the size is checked before reading.
            if (n - 1 < static_cast<int>(stars.size()))
                s = stars[static_cast<std::size_t>(n - 1)];
            else
                Log::warn("profile: map '{}' has no star entry for level {} below its progress {}; one star shown",
                          key, n, m_startLevelNumber);
            // A won level shows at least one star: a stored 0 or 5 becomes 1, which lights only
            // child 0.
            const int earned = s == 3 ? 3 : s == 2 ? 2 : 1;
            for (int k = 0; k < 3; ++k)
                if (GameObject* star = childObject(*starRow, k))
                    if (Image* image = star->getComponent<Image>()) image->sprite = k < earned ? m_Star_Done : m_Star_Normal;
        } else {
            if (face) face->sprite = m_Sprite_Choose;
            if (starRow) starRow->setActive(false);
            // Opening the chooser locks the harder difficulties when the newest level is on the
            // page. Turning pages passes false, so the locks set by Func_Set_Level_Type stay as
            // they are.
            if (newestLevelRule) {
                lockDifficulty("Button_Normal", true);
                lockDifficulty("Button_Hard", true);
            }
        }
    }
}

void ChooseLevelsScript::lockDifficulty(const char* buttonName, bool locked) {
    GameObject* o = child(buttonName);
    if (!o) return;
    if (Button* b = o->getComponent<Button>()) b->setInteractable(!locked);
    if (GameObject* lock = childObject(*o, 0)) lock->setActive(locked);
}

void ChooseLevelsScript::Func_Click_Button_Next() {
    numberN += 1;
    layoutPage(false);
}

void ChooseLevelsScript::Func_Click_Button_Back() {
    // Page 0 is the lowest; a page of -1 would number its first button 20 * -1 + 0 + 1 = -19.
    if (numberN <= 0) return;
    numberN -= 1;
    layoutPage(false);
}

void ChooseLevelsScript::Func_Click_Level(Image* image) {
    if (GameObject* content = m_Transform_Content.get())
        for (Transform* levelButton : content->transform().children())
            if (Image* face = levelButton->gameObject().getComponent<Image>()) face->sprite = m_Sprite_Played;
    // Painted after the loop, which resets the faces of all the page's buttons, the chosen one
    // included.
    if (image) image->sprite = m_Sprite_Choose;
}

void ChooseLevelsScript::Func_Set_Level_Type(GameLevel state) {
    GameSetting* p = GameSetting::Instance.get();
    if (p) p->m_Type_LevelGame = state;
    const char* names[] = {"Button_Easy", "Button_Normal", "Button_Hard"};
    // Turns the enum value into an index into names: 1 selects Button_Easy, 2 Button_Normal and 3
    // Button_Hard.
    const int selected = static_cast<int>(state) - 1;
    for (int i = 0; i < 3; ++i)
        if (GameObject* o = child(names[i]))
            if (Image* image = o->getComponent<Image>())
                image->color = i == selected ? StartCanvas::kColor_Selected : StartCanvas::kColor_Level_Unselected;
    // Easy locks both harder buttons, Normal locks only Hard, and Hard locks neither.
    lockDifficulty("Button_Normal", state == GameLevel::Easy);
    lockDifficulty("Button_Hard", state != GameLevel::Hard);
}

void ChooseLevelsScript::describeState(StateOut& out) const {
    out.add("numberN", numberN);
    out.add("m_startLevelNumber", m_startLevelNumber);
}

}  // namespace sl
