#pragma once
// The menu's pictures, drawn in code once per engine and kept for the whole run (the menu is built
// again every time the player comes back from a level; its pictures are not).
#include "game/profile/GameCatalog.h"
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace sl {

class Engine;

struct MenuSprites {
    UiSprite buttonBuy, buttonEquip, buttonEquipped;  // shop button faces
    UiSprite buttonMenu, buttonPlay, buttonPlain;     // top menu, play, other buttons
    UiSprite tile, tileFrame;                         // shop tile and its highlight frame
    UiSprite levelChoose, levelPlayed, levelLocked;   // level button faces
    UiSprite mapChoose, mapNormal;                    // map picture frames
    UiSprite factory, desert;                         // map pictures
    UiSprite buttonEasy, buttonNormal, buttonHard;     // difficulty buttons
    UiSprite starDone, starNormal, lock, coin, healthBox, shield, gift;
    std::vector<std::pair<std::string, UiSprite>> guns;  // gun pictures by gun name
    std::vector<std::pair<std::string, UiSprite>> maps;  // map pictures by the name a map's catalogue entry gives
};

// The groups of pictures, each made the first time a scene asks for it: a level asks only for the
// guns and the stars, the menu for everything.
enum class MenuArtPart : unsigned { Buttons = 1, Maps = 2, Icons = 4, Stars = 8, Guns = 16 };
constexpr unsigned kAllMenuArt = 31;
constexpr unsigned menuArt(MenuArtPart a, MenuArtPart b) { return static_cast<unsigned>(a) | static_cast<unsigned>(b); }

// Holds the pictures on an object kept across scenes; found again by the next scene of the run.
class MenuArtCache : public Component {
public:
    MenuSprites sprites;
    unsigned drawn = 0;  // the groups made so far
};

// The menu's pictures for this engine: the groups in `parts` are made and registered with the UI
// system the first time they are asked for (read from the MenuArtDisk service's directory when it
// holds them, see MenuArtFile), the same ones afterwards; the sprites of groups not asked for yet
// are the plain white texture. Without a UI system every sprite is the plain white texture.
const MenuSprites& menuSprites(Engine& engine, unsigned parts = kAllMenuArt);

}  // namespace sl
