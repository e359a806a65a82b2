// The level selection: a picture for each map of the catalogue the menu offers, a page of 20 level buttons with their locks and
// stars, the page arrows, the three difficulty buttons with their locks, and the start button.
#include "content/menu/MenuParts.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "game/menu/ChooseLevelsScript.h"
#include "game/menu/StartCanvas.h"
#include "engine/core/Log.h"
#include "game/profile/GameCatalog.h"

namespace sl {
namespace {

// One step from button to button is 84 + 12 = 96, across and down.
constexpr float kLevelButton = 84, kLevelGap = 12;
// Twenty buttons in five columns make four rows, 4 * 84 + 3 * 12 = 372 high, which is the height
// given to the grid below. A change here must be matched there.
constexpr int kColumns = 5;
// The map pictures, one under the other.
constexpr float kFirstMapY = -80, kMapStep = 220;
// The level box sits between the map box (16 .. 396) and the difficulty box (912 .. 1264) of the
// 1280-wide layout.
constexpr float kLevelBoxCentre = 14;

// Builds one map button and registers it with the chooser. The scene string is the map's catalogue
// name: it goes to the menu on a press and also keys the entry in m_Map_Images, while name is only
// the object's name.
void buildMapImage(MenuBuild& b, GameObject& panel, const std::string& name, const std::string& scene,
                   const std::string& title, const UiSprite& picture, float y, ChooseLevelsScript& chooser) {
    Button& button = menuButton(panel, name, RectSpec{{0, 1}, {0, 1}, {0, 1}, {26, y}, {360, 200}}, b.art.mapNormal, "");
    GameObject& o = button.gameObject();
    chooser.m_Map_Images.emplace_back(scene, &o);
    // The inset of 8 on each side leaves the button's own face visible as a border around the
    // picture.
    Image& image = menuIcon(o, "Picture", RectSpec::fill(8, 8, 8, 8), picture);
    // The picture is stretched to fill the button rather than leave bars at its sides.
    image.preserveAspect = false;
    // The dark strip keeps the white caption readable on a bright picture, and it takes no
    // raycasts so the button under it still gets the press.
    createImage(o, "Shade", RectSpec{{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-16, 44}}, UiColor(0, 0, 0, 0.55f))
        .raycastTarget = false;
    menuText(o, "Caption", RectSpec{{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-40, 44}}, title, 26, TextAlignment::MiddleLeft,
             menu_style::kText, FontStyle::Bold);
    Ref<StartCanvas> menu = &b.menu;
    Ref<ChooseLevelsScript> levels = &chooser;
    // The scene is captured as a copy, since the string passed in need not outlive the build. The
    // menu must take the choice first, because the chooser then redraws the pictures from it.
    button.onClick.add([menu, levels, scene] {
        if (menu) menu->Click_Button_Map(scene);
        // The pictures follow the choice at once, not only when the selection opens next time.
        if (levels) levels->Func_Show_Map_Images();
    });
}

// Builds one button of the page in its locked look. The buttons are made once per page position.
void buildLevelButton(MenuBuild& b, GameObject& content, int index, ChooseLevelsScript& chooser) {
    // Index 7 gives column 2 and row 1, so its corner is at x 192 and y -96, and it is captioned
    // 8.
    const int column = index % kColumns, row = index / kColumns;
    const Vector2 position{column * (kLevelButton + kLevelGap), -row * (kLevelButton + kLevelGap)};
    Button& button = menuButton(content, "Level_" + std::to_string(index + 1),
                                RectSpec{{0, 1}, {0, 1}, {0, 1}, position, {kLevelButton, kLevelButton}},
                                b.art.levelLocked, "");
    GameObject& o = button.gameObject();
    Text& number = menuText(o, "Text", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 44}}, std::to_string(index + 1), 32,
                            TextAlignment::MiddleCenter, menu_style::kText, FontStyle::Bold);
    menuIcon(o, "Lock_Image", RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 6}, {30, 30}}, b.art.lock);
    RectTransform& stars = createUiObject(o, "Star", RectSpec{{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-8, 24}});
    // The stars sit at -24, 0 and 24 from the middle of their row.
    for (int k = 0; k < 3; ++k)
        menuIcon(stars.gameObject(), "Star_" + std::to_string(k + 1),
                 RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {(k - 1) * 24.0f, 0}, {24, 24}}, b.art.starNormal);
    // The lock stays visible and the stars are hidden, in line with the locked face the button
    // starts with.
    stars.gameObject().setActive(false);

    Ref<StartCanvas> menu = &b.menu;
    Ref<ChooseLevelsScript> levels = &chooser;
    // The chooser is given the button's own face image, the one made with the locked sprite, and
    // not the lock icon or a star.
    Ref<Image> face = o.getComponent<Image>();
    Ref<Text> label = &number;
    // The label itself is passed instead of the index, so the menu gets the text as it stands at
    // the moment of the press. The chooser handles the press before the menu does.
    button.onClick.add([menu, levels, face, label] {
        if (levels) levels->Func_Click_Level(face.get());
        if (menu && label) menu->Click_Button_Levels(*label);
    });
}

// Builds one difficulty button and adds its face to the menu's list. The position in that list
// comes from the order of the calls, while gameLevel is the number sent on a press.
Button& buildDifficulty(MenuBuild& b, GameObject& panel, const char* name, const char* caption, const UiSprite& face,
                        int gameLevel, float y) {
    Button& button = menuButton(panel, name, RectSpec{{1, 1}, {1, 1}, {1, 1}, {-42, y}, {300, 68}}, face, "");
    GameObject& o = button.gameObject();
    // The lock icon is child 0 of every difficulty button.
    menuIcon(o, "Lock", RectSpec{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {40, 40}}, b.art.lock).gameObject().setActive(false);
    menuText(o, "Text", RectSpec::fill(20, 4, 60, 4), caption, 28, TextAlignment::MiddleLeft, menu_style::kText,
             FontStyle::Bold);
    Ref<StartCanvas> menu = &b.menu;
    button.onClick.add([menu, gameLevel] {
        if (menu) menu->Click_Button_Levels_Type(gameLevel);
    });
    // The calls below run Easy, Normal, Hard, so the faces are added in the order of game levels
    // 1, 2 and 3. Reordering the calls would break that match.
    b.menu.m_List_Image_Levels.push_back(o.getComponent<Image>());
    return button;
}

}  // namespace

// Builds the selection from back to front: boxes, titles, map pictures, level grid, arrows,
// difficulties and start. It stores levelPanel, which the home panel's play button needs, so it
// must run before that button is built.
void buildLevelPanel(MenuBuild& b) {
    GameObject& panel = menuPanel(b.canvas, "Panel_Levels");
    b.levelPanel = &panel;
    // The chooser comes first because the map and level builders below register with it and
    // capture it in their handlers.
    ChooseLevelsScript& chooser = panel.addComponent<ChooseLevelsScript>();
    chooser.m_Sprite_Choose = b.art.levelChoose;
    chooser.m_Sprite_Played = b.art.levelPlayed;
    chooser.m_Sprite_LevelChoose = b.art.mapChoose;
    chooser.m_Sprite_Level = b.art.mapNormal;
    chooser.m_Star_Done = b.art.starDone;
    chooser.m_Star_Normal = b.art.starNormal;
    b.menu.m_chooseLevelsScript = &chooser;

    // Backgrounds first, so everything else is drawn over them.
    menuBox(panel, "Map_Box", RectSpec{{0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {380, -32}});
    menuBox(panel, "Level_Box", RectSpec{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {kLevelBoxCentre, 0}, {492, -32}});
    menuBox(panel, "Difficulty_Box", RectSpec{{1, 0}, {1, 1}, {1, 0.5f}, {-16, 0}, {352, -32}});
    menuText(panel, "Title_Map", RectSpec{{0, 1}, {0, 1}, {0, 1}, {34, -26}, {300, 40}}, "MAP", 28,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);
    menuText(panel, "Title_Level", RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kLevelBoxCentre, -26}, {456, 40}}, "LEVEL", 28,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);
    menuText(panel, "Title_Difficulty", RectSpec{{1, 1}, {1, 1}, {1, 1}, {-42, -26}, {300, 40}}, "DIFFICULTY", 28,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);

    // Counts only the maps that are offered, so a skipped map leaves no gap. The second one shown
    // is named Level_Image_2 and sits at -80 - 220 = -300.
    int shown = 0;
    for (const CatalogMap& map : GameCatalog::of(b.engine).maps) {
        if (!map.inMenu) continue;
        // The plain frame is the fallback, and found tells it apart from a real match for the
        // warning. The loop must bind the sprites by reference, because picture keeps the address
        // of one after the loop ends.
        const UiSprite* picture = &b.art.mapNormal;
        bool found = false;
        for (const auto& [pictureName, sprite] : b.art.maps)
            if (pictureName == map.picture) picture = &sprite, found = true;
        if (!found)
            Log::warn("menu: map '{}' names the picture '{}', which the menu does not paint; it shows a plain frame",
                      map.name, map.picture);
        buildMapImage(b, panel, "Level_Image_" + std::to_string(shown + 1), map.name, map.title, *picture,
                      kFirstMapY - shown * kMapStep, chooser);
        ++shown;
    }

    // 5 * 84 + 4 * 12 = 468, which leaves 12 on each side inside the 492-wide level box.
    const float gridWidth = kColumns * kLevelButton + (kColumns - 1) * kLevelGap;
    RectTransform& content =
        createUiObject(panel, "Levels", RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kLevelBoxCentre, -80}, {gridWidth, 372}});
    chooser.m_Transform_Content = &content.gameObject();
    // Buttons are created in index order, so the grid's children stand in level order as well.
    for (int i = 0; i < ChooseLevelsScript::kLevelsPerPage; ++i) buildLevelButton(b, content.gameObject(), i, chooser);

    Ref<ChooseLevelsScript> levels = &chooser;
    // Back and Next lie 118 to either side of the box's centre, which leaves 86 between the two
    // 150-wide buttons.
    Button& back = menuButton(panel, "Button_Back", RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {kLevelBoxCentre - 118, 40}, {150, 56}},
                              b.art.buttonPlain, "<  Back", 22);
    back.onClick.add([levels] {
        if (levels) levels->Func_Click_Button_Back();
    });
    Button& next = menuButton(panel, "Button_Next", RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {kLevelBoxCentre + 118, 40}, {150, 56}},
                              b.art.buttonPlain, "Next  >", 22);
    next.onClick.add([levels] {
        if (levels) levels->Func_Click_Button_Next();
    });

    // Each button is 68 high and placed 84 below the one before, which leaves a gap of 16.
    buildDifficulty(b, panel, "Button_Easy", "Easy", b.art.buttonEasy, 1, -80);
    buildDifficulty(b, panel, "Button_Normal", "Normal", b.art.buttonNormal, 2, -164);
    buildDifficulty(b, panel, "Button_Hard", "Hard", b.art.buttonHard, 3, -248);

    // Calls the same menu method as the home panel's play button and passes the same object, this
    // panel. The menu therefore can't tell the two buttons apart by the argument.
    Button& start = menuButton(panel, "Button_Start", RectSpec{{1, 0}, {1, 0}, {1, 0}, {-42, 40}, {300, 84}},
                               b.art.buttonPlay, "START", 36);
    Ref<StartCanvas> menu = &b.menu;
    Ref<GameObject> self = &panel;
    start.onClick.add([menu, self] {
        if (menu && self) menu->Click_Button_Play(self.get());
    });
}

}  // namespace sl
