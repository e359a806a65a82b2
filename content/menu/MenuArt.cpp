/*
 * Paints the menu's pictures in code and hands them out as UI sprites, group by group. menuSprites
 * finds or makes one cache that lives across scenes and works out which requested groups it lacks.
 * Each of those is loaded from the picture directory, if there is one, or drawn and saved there;
 * the bitmaps then become sprites and are stored by position. Drawing, counting and storing are
 * separate steps joined only by that position, so drawPart, partsOf and assignPart must change
 * together.
 */
#include "content/menu/MenuArt.h"

#include "content/menu/MenuArtFile.h"
#include "content/menu/detail/PixelCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"

#include <cmath>
#include <set>
#include <string>

namespace sl {
namespace {

using detail::PixelCanvas;

// Splits a colour written as 0xRRGGBB into parts from 0 to 1: 0xF5A623 gives 245, 166 and 35, or
// about 0.96, 0.65 and 0.14. Alpha is not part of the number and comes separately.
UiColor rgb(std::uint32_t hex, float a = 1) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, a};
}

// A rounded button face with a light top edge, a darker bottom and a thin outline.
UiBitmap buttonFace(int w, int h, std::uint32_t top, std::uint32_t bottom, std::uint32_t rim) {
    PixelCanvas c(w, h);
    // The corner radius follows the height, so faces of different sizes keep the same look: a
    // height of 72 gives about 20.
    const float r = h * 0.28f;
    c.fillRoundedRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, r, rgb(top), rgb(bottom));
    c.strokeRoundedRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, r, 2.0f, rgb(rim));
    // The sheen is painted last because it is nearly transparent and has to lie over the face. It
    // fades from 0.18 to 0.02 alpha by 42 percent of the height.
    c.fillRoundedRect(4, 3, w - 4.0f, h * 0.42f, r * 0.7f, rgb(0xFFFFFF, 0.18f), rgb(0xFFFFFF, 0.02f));
    return c.toBitmap();
}

// Paints just the outline and leaves the middle alone, so it can lie over a tile or stand as a
// plain border.
UiBitmap frame(int w, int h, float thickness, std::uint32_t color) {
    PixelCanvas c(w, h);
    c.strokeRoundedRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, h * 0.12f, thickness, rgb(color));
    return c.toBitmap();
}

// Returns the ten corners of a five-pointed star, outer and inner in turn, ready for fillPolygon.
std::vector<Vector2> starCorners(Vector2 centre, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart and start at -90 degrees, which points up because y grows
        // downwards here. With centre (32, 34) and outer radius 31 the first corner is (32, 3).
        const float angle = -kPi / 2 + i * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return pts;
}

// The larger star in the rim colour goes first, and the smaller one over it leaves its edge
// showing as an outline.
UiBitmap star(std::uint32_t fill, std::uint32_t rim) {
    PixelCanvas c(64, 64);
    c.fillPolygon(starCorners({32, 34}, 31, 13), rgb(rim));
    c.fillPolygon(starCorners({32, 34}, 25, 10.5f), rgb(fill));
    return c.toBitmap();
}

UiBitmap lockIcon() {
    PixelCanvas c(64, 64);
    // The shackle is the upper part of a ring between radius 10 and 17. It is cut at y 30, two
    // units below the top of the body, so the body painted next covers the cut ends.
    c.fill([](Vector2 p) {
        const Vector2 d = p - Vector2{32, 28};
        const float r = d.magnitude();
        return p.y <= 30 && r <= 17 && r >= 10;
    },
           rgb(0xD9DDE3));
    c.fillRoundedRect(12, 28, 52, 60, 6, rgb(0xF2C14E), rgb(0xC98F1B));
    // The keyhole is a circle with a slot that starts inside it, so the two read as one shape.
    c.fillCircle({32, 41}, 5, rgb(0x3B2A10));
    c.fillRect(30, 42, 34, 52, rgb(0x3B2A10));
    return c.toBitmap();
}

UiBitmap coinIcon() {
    PixelCanvas c(64, 64);
    // The second circle is 5 smaller in radius, which leaves a darker rim of that width.
    c.fillCircle({32, 32}, 30, rgb(0xB8860B));
    c.fillCircle({32, 32}, 25, rgb(0xFFD34D));
    c.fillRoundedRect(27, 16, 37, 48, 3, rgb(0xC99A1A), rgb(0xB8860B));
    return c.toBitmap();
}

UiBitmap healthBoxIcon() {
    PixelCanvas c(64, 64);
    c.fillRoundedRect(4, 8, 60, 58, 8, rgb(0xE04848), rgb(0xA82828));
    // The two bars of the cross share the centre (32, 33), which is also the middle of the box.
    c.fillRect(27, 16, 37, 50, rgb(0xFFFFFF));
    c.fillRect(15, 28, 49, 38, rgb(0xFFFFFF));
    return c.toBitmap();
}

UiBitmap shieldIcon() {
    PixelCanvas c(64, 64);
    // The same outline is drawn twice, the lighter one pulled inwards, so the darker one remains
    // as a border.
    c.fillPolygon({{32, 2}, {58, 12}, {54, 40}, {32, 62}, {10, 40}, {6, 12}}, rgb(0x2E5C9A));
    c.fillPolygon({{32, 9}, {51, 16}, {48, 38}, {32, 54}, {16, 38}, {13, 16}}, rgb(0x6FA8E8));
    return c.toBitmap();
}

UiBitmap giftIcon() {
    PixelCanvas c(64, 64);
    c.fillRoundedRect(8, 24, 56, 60, 4, rgb(0x2FA86B), rgb(0x1E7A4C));
    c.fillRoundedRect(5, 16, 59, 28, 3, rgb(0x3CC47E), rgb(0x2FA86B));
    // The ribbon has to follow the box and the lid, since it runs down over both. The two circles
    // form the bow on top.
    c.fillRect(28, 16, 36, 60, rgb(0xFFD34D));
    c.fillCircle({24, 12}, 7, rgb(0xFFD34D));
    c.fillCircle({40, 12}, 7, rgb(0xFFD34D));
    return c.toBitmap();
}

// A factory yard at dusk: sky, a row of sheds with chimneys, a crane.
UiBitmap factoryPicture() {
    const int w = 240, h = 120;
    PixelCanvas c(w, h);
    // The flat fill has the colour the sky gradient ends in, so no seam shows where the gradient
    // stops at y 70. The ground then covers the rest from y 86.
    c.fillRect(0, 0, w, h, rgb(0xF08A4B));
    c.fillRoundedRect(0, 0, w, 70, 0, rgb(0x3B4A6B), rgb(0xF08A4B));
    c.fillRect(0, 86, w, h, rgb(0x4A4A52));
    // The buildings reach down to y 92, past the edge of the ground at 86, so they stand in the
    // yard and not on the horizon.
    c.fillRect(14, 52, 40, 92, rgb(0x2A2E38));
    c.fillRect(22, 20, 30, 52, rgb(0x2A2E38));
    c.fillPolygon({{40, 92}, {40, 60}, {70, 44}, {100, 60}, {100, 92}}, rgb(0x343A46));
    c.fillRect(108, 40, 150, 92, rgb(0x2A2E38));
    c.fillRect(120, 14, 128, 40, rgb(0x2A2E38));
    c.fillPolygon({{150, 92}, {150, 56}, {190, 56}, {190, 92}}, rgb(0x3A414E));
    c.fillRect(204, 18, 208, 92, rgb(0x22252D));
    c.fillRect(160, 18, 232, 23, rgb(0x22252D));
    // The windows stay within their walls: the last of the six ends at x 98 in a shed that ends at
    // 100, and the last of the three at 144 in one that ends at 150.
    for (int i = 0; i < 6; ++i) c.fillRect(48 + i * 9.0f, 70, 53 + i * 9.0f, 76, rgb(0xFFD36B));
    for (int i = 0; i < 3; ++i) c.fillRect(114 + i * 12.0f, 50, 120 + i * 12.0f, 57, rgb(0xFFD36B));
    return c.toBitmap();
}

// Desert dunes under a pale sky with the sun low and an outpost.
UiBitmap desertPicture() {
    const int w = 240, h = 120;
    PixelCanvas c(w, h);
    c.fillRoundedRect(0, 0, w, h, 0, rgb(0x7FB6E0), rgb(0xF3D9A4));
    c.fillCircle({180, 40}, 16, rgb(0xFFF2C2));
    // Each dune fills everything below a sine curve. The far crest moves between y 68 and 88 and
    // the near one between 84 and 100, so the near dune must be painted second.
    c.fill([](Vector2 p) { return p.y > 78 + 10 * std::sin(p.x * 0.035f); }, rgb(0xD9A85B));
    c.fill([](Vector2 p) { return p.y > 92 + 8 * std::sin(p.x * 0.05f + 2); }, rgb(0xC48A3E));
    c.fillRect(40, 62, 80, 84, rgb(0x9C7A4E));
    c.fillRect(52, 48, 62, 62, rgb(0x9C7A4E));
    c.fillRect(46, 70, 54, 78, rgb(0x4E3A24));
    c.fillRect(66, 70, 74, 78, rgb(0x4E3A24));
    return c.toBitmap();
}

// The gun seen from its left side, muzzle to the right, drawn from the same outline as the 3D model.
UiBitmap gunPicture(const CatalogGun& gun) {
    const int w = 256, h = 128;
    PixelCanvas c(w, h);
    const GunShape& s = gun.shape;
    const float total = s.stockLength + s.bodyLength + s.barrelLength;
    // Takes the smaller of the scales that fit the length into 220 and the height into 60. With a
    // total length of 1, a body height of 0.08 and a grip of 0.12, that is min(220, 250) = 220,
    // and x0 becomes 18.
    const float scale = std::min(220.0f / total, 60.0f / (s.bodyHeight + s.gripLength + 0.04f));
    const float x0 = (w - total * scale) * 0.5f;
    // The body's top edge is at 30 to leave room for the scope, which has negative model heights:
    // at scale 220, -0.05 lands at y 19.
    const float top = 30;
    auto X = [&](float m) { return x0 + m * scale; };
    auto Y = [&](float m) { return top + m * scale; };
    // Lighter than the model's paint, so the picture reads on the dark panel.
    auto lit = [](const Rgba& c) { return UiColor(0.35f + c.r * 0.9f, 0.35f + c.g * 0.9f, 0.35f + c.b * 0.9f, 1); };
    // The brightening lifts every channel to at least 0.35; a channel of 0.2 becomes 0.53.
    const UiColor body = lit(gun.bodyColor);
    const UiColor accent = lit(gun.accentColor);
    // Lengths run from left to right as stock, body and barrel. Without a stock the body starts at
    // 0.
    const float bodyStart = s.stockLength, bodyEnd = s.stockLength + s.bodyLength;
    if (s.stockLength > 0)
        c.fillPolygon({{X(0), Y(s.bodyHeight * 0.2f)}, {X(bodyStart), Y(s.bodyHeight * 0.15f)},
                       {X(bodyStart), Y(s.bodyHeight * 0.85f)}, {X(0), Y(s.bodyHeight * 1.3f)}},
                      accent);
    c.fillRoundedRect(X(bodyStart), Y(0), X(bodyEnd), Y(s.bodyHeight), 3, body, body);
    // The barrel starts 0.01 inside the body so no gap can show at the joint, and its axis lies 30
    // percent down the body.
    c.fillRect(X(bodyEnd - 0.01f), Y(s.bodyHeight * 0.3f - s.barrelRadius), X(bodyEnd + s.barrelLength),
               Y(s.bodyHeight * 0.3f + s.barrelRadius), accent);
    // The grip begins 18 percent along the body and leans back towards the stock. Its top is at
    // 0.9 of the body height, so it overlaps the body.
    const float gripX = bodyStart + s.bodyLength * 0.18f;
    c.fillPolygon({{X(gripX), Y(s.bodyHeight * 0.9f)}, {X(gripX + 0.05f), Y(s.bodyHeight * 0.9f)},
                   {X(gripX + 0.02f), Y(s.bodyHeight + s.gripLength)}, {X(gripX - 0.035f), Y(s.bodyHeight + s.gripLength)}},
                  accent);
    // A length of zero means no separate magazine is drawn. Otherwise it starts at 55 percent of
    // the body and leans towards the muzzle, opposite to the grip.
    if (s.magazineLength > 0) {
        const float magX = bodyStart + s.bodyLength * 0.55f;
        c.fillPolygon({{X(magX), Y(s.bodyHeight * 0.9f)}, {X(magX + 0.045f), Y(s.bodyHeight * 0.9f)},
                       {X(magX + 0.06f), Y(s.bodyHeight + s.magazineLength)}, {X(magX + 0.015f), Y(s.bodyHeight + s.magazineLength)}},
                      body);
    }
    if (s.scope) {
        c.fillRoundedRect(X(bodyStart + s.bodyLength * 0.2f), Y(-0.05f), X(bodyStart + s.bodyLength * 0.8f), Y(-0.015f), 4,
                          accent, accent);
        // The mount spans -0.02 to 0.005, overlapping both the tube, which ends at -0.015, and the
        // body, which starts at 0, so the scope does not float.
        c.fillRect(X(bodyStart + s.bodyLength * 0.45f), Y(-0.02f), X(bodyStart + s.bodyLength * 0.55f), Y(0.005f), accent);
    }
    return c.toBitmap();
}

// The pictures of each group, in a fixed order, and where each goes in MenuSprites.
std::vector<UiBitmap> drawPart(MenuArtPart part, const GameCatalog& catalog) {
    // The position of a picture in the returned list is its only identity: assignPart picks it by
    // index, and a saved file is loaded with the count from partsOf. A new picture needs a change
    // in all three.
    switch (part) {
        case MenuArtPart::Buttons:
            return {buttonFace(240, 72, 0xF5A623, 0xC06A0A, 0x7A4306), buttonFace(240, 72, 0x3D8BFD, 0x1F5BC2, 0x14397A),
                    buttonFace(240, 72, 0x3CC47E, 0x1E8A50, 0x125434), buttonFace(160, 56, 0x35475E, 0x223042, 0x5C7898),
                    buttonFace(200, 64, 0xFF7A3D, 0xD9481A, 0x8A2A0C), buttonFace(160, 56, 0x4A5A70, 0x2E3A4A, 0x6A82A0),
                    buttonFace(280, 68, 0x3CC47E, 0x1E8A50, 0x125434), buttonFace(280, 68, 0xF5A623, 0xC06A0A, 0x7A4306),
                    buttonFace(280, 68, 0xE5484D, 0xA8202A, 0x5E1016), buttonFace(200, 100, 0x2A3646, 0x1A222D, 0x3E5066),
                    frame(200, 100, 4, 0xFFD34D), buttonFace(96, 96, 0xFFC93D, 0xE08A12, 0x8A520A),
                    buttonFace(96, 96, 0x3AA6A0, 0x1F6E6A, 0x124542), buttonFace(96, 96, 0x56606C, 0x353C45, 0x23282E),
                    frame(200, 110, 6, 0xFFD34D), frame(200, 110, 3, 0x5C7088)};
        case MenuArtPart::Maps: return {factoryPicture(), desertPicture()};
        case MenuArtPart::Icons: return {lockIcon(), coinIcon(), healthBoxIcon(), shieldIcon(), giftIcon()};
        case MenuArtPart::Stars: return {star(0xFFD34D, 0x9A6B00), star(0x59616B, 0x2E3339)};
        case MenuArtPart::Guns: {
            std::vector<UiBitmap> guns;
            // One picture per gun in catalogue order, which is how assignPart pairs them with
            // names again.
            for (const CatalogGun& gun : catalog.guns) guns.push_back(gunPicture(gun));
            return guns;
        }
    }
    return {};
}

// A sprite of the set, with the name `dump ui` shows for it.
UiSprite named(UiSprite sprite, const char* name) {
    // Only the pointer is stored, so the name must outlive the sprite: pass a literal or a string
    // from keptName.
    sprite.name = name;
    return sprite;
}

// A gun picture is named after its gun; the catalogue is data, so the names are kept here for the
// whole run (a sprite holds only a pointer to its name).
const char* keptName(const std::string& name) {
    // Adding to a std::set does not move the strings already in it, so pointers given out earlier
    // stay valid. A name seen before returns its existing entry, so repeated calls do not make the
    // set grow.
    static std::set<std::string, std::less<>> names;
    return names.insert(name).first->c_str();
}

// Puts each sprite in its named field, reading the list in the order drawPart made it. The indices
// are not checked, so the list must hold the full count for its group.
void assignPart(MenuArtPart part, const std::vector<UiSprite>& p, const GameCatalog& catalog, MenuSprites& s) {
    switch (part) {
        case MenuArtPart::Buttons:
            s.buttonBuy = named(p[0], "Sprite_Buy"), s.buttonEquip = named(p[1], "Sprite_Equip");
            s.buttonEquipped = named(p[2], "Sprite_Equiped"), s.buttonMenu = named(p[3], "Button_Menu");
            s.buttonPlay = named(p[4], "Button_Play"), s.buttonPlain = named(p[5], "Button_Plain");
            s.buttonEasy = named(p[6], "Button_Easy"), s.buttonNormal = named(p[7], "Button_Normal");
            s.buttonHard = named(p[8], "Button_Hard"), s.tile = named(p[9], "Tile");
            s.tileFrame = named(p[10], "Tile_Frame"), s.levelChoose = named(p[11], "Sprite_Choose");
            s.levelPlayed = named(p[12], "Sprite_Played"), s.levelLocked = named(p[13], "Sprite_Locked");
            s.mapChoose = named(p[14], "Sprite_LevelChoose"), s.mapNormal = named(p[15], "Sprite_Level");
            break;
        case MenuArtPart::Maps:
            s.factory = named(p[0], "Map_Factory"), s.desert = named(p[1], "Map_Desert");
            // These keys are what the level panel compares with a map's picture name. A new map
            // picture has to be listed here, or the panel falls back to the plain frame and logs a
            // warning.
            s.maps = {{"factory", s.factory}, {"desert", s.desert}};
            break;
        case MenuArtPart::Icons:
            s.lock = named(p[0], "Lock"), s.coin = named(p[1], "Coin"), s.healthBox = named(p[2], "HealthBox");
            s.shield = named(p[3], "Shield"), s.gift = named(p[4], "Gift");
            break;
        case MenuArtPart::Stars: s.starDone = named(p[0], "Star_Done"), s.starNormal = named(p[1], "Star_Normal"); break;
        case MenuArtPart::Guns:
            // The list is appended to, so it is emptied first to avoid doubled entries.
            s.guns.clear();
            for (std::size_t i = 0; i < catalog.guns.size(); ++i)
                s.guns.emplace_back(catalog.guns[i].name, named(p[i], keptName(catalog.guns[i].name)));
            break;
    }
}

// Ties a group to the name used for its file and key, and to the number of pictures a saved file
// must supply.
struct PartInfo {
    MenuArtPart part;
    const char* name;
    std::size_t count;
};

// Turns a set of bits into the groups to make, in a fixed order. The counts must equal what
// drawPart returns; for the guns it is the size of the catalogue.
std::vector<PartInfo> partsOf(unsigned parts, const GameCatalog& catalog) {
    const PartInfo all[] = {{MenuArtPart::Buttons, "buttons", 16}, {MenuArtPart::Maps, "maps", 2},
                            {MenuArtPart::Icons, "icons", 5},      {MenuArtPart::Stars, "stars", 2},
                            {MenuArtPart::Guns, "guns", catalog.guns.size()}};
    std::vector<PartInfo> out;
    for (const PartInfo& p : all)
        if (parts & static_cast<unsigned>(p.part)) out.push_back(p);
    return out;
}

// What a group's pictures are of: its name, and for the guns every gun's name, shape and colours in
// order (the catalogue is data: a gun added or reshaped there makes the file stale).
std::string keyOf(const PartInfo& p, const GameCatalog& catalog) {
    // For groups other than the guns the key is the name alone, so repainting one of them
    // differently leaves its key unchanged.
    std::string key = p.name;
    if (p.part != MenuArtPart::Guns) return key;
    // std::to_string writes six decimals, so a smaller change in a shape does not alter the key.
    // The space before each number keeps neighbours from running together.
    auto number = [&key](float v) { key += ' ' + std::to_string(v); };
    auto colour = [&number](const Rgba& c) { number(c.r), number(c.g), number(c.b), number(c.a); };
    for (const CatalogGun& gun : catalog.guns) {
        const GunShape& s = gun.shape;
        key += "|" + gun.name;
        for (float v : {s.bodyLength, s.bodyHeight, s.barrelLength, s.barrelRadius, s.gripLength, s.magazineLength,
                        s.stockLength, s.scope ? 1.0f : 0.0f})
            number(v);
        colour(gun.bodyColor);
        colour(gun.accentColor);
    }
    return key;
}

// The group's pictures from the cache directory when they are there and sound, else drawn (and
// written there for the next run).
std::vector<UiBitmap> picturesOf(const PartInfo& p, const GameCatalog& catalog, const MenuArtDisk* disk) {
    std::vector<UiBitmap> pictures;
    std::string problem;
    const std::string key = keyOf(p, catalog);
    // An empty path stands for no caching, whether there is no disk service or its directory is
    // empty. Both the load and the save below test for it.
    const std::filesystem::path file = disk && !disk->dir.empty() ? MenuArtFile::path(disk->dir, p.name) : std::filesystem::path{};
    if (!file.empty()) {
        // The load gets the key and the expected count along with the file. When it fails without
        // a problem text, the pictures are drawn with no warning.
        if (MenuArtFile::load(file, key, p.count, pictures, problem)) return pictures;
        if (!problem.empty()) Log::warn("menu pictures: {} {}; drawing them again", file.string(), problem);
    }
    pictures = drawPart(p.part, catalog);
    // A failed save costs only a warning, since the drawn pictures are returned either way.
    if (!file.empty() && !MenuArtFile::save(file, key, pictures, problem))
        Log::warn("menu pictures: {} {}; they are drawn again next run", file.string(), problem);
    return pictures;
}

}  // namespace

// Returns the shared sprite set with at least the requested groups attempted. The reference points
// into the cache component, so a later call for more groups fills in the same set that earlier
// callers hold.
const MenuSprites& menuSprites(Engine& engine, unsigned parts) {
    MenuArtCache* cache = nullptr;
    // The cache is found by object name and component together. An object of that name without the
    // component does not end the search, and destroyed objects are passed over.
    for (const auto& o : engine.objects())
        if (!o->isDestroyed() && o->name() == "MenuArt")
            if ((cache = o->getComponent<MenuArtCache>())) break;
    if (!cache) {
        GameObject& holder = engine.createObject("MenuArt");
        // Without this the pictures would go with the scene and have to be made again on each
        // return to the menu.
        holder.keepAcrossScenes();
        cache = &holder.addComponent<MenuArtCache>();
    }
    // Keeps the requested bits that are not done yet: a request of binary 0111 with 0011 already
    // drawn leaves 0100.
    const unsigned missing = parts & ~cache->drawn;
    if (missing == 0) return cache->sprites;
    // The groups are marked before the UI system is looked up. Without one they still count as
    // drawn, so later calls return the unpainted sprites at once and the warning is not repeated
    // for them.
    cache->drawn |= missing;
    UiSystem* ui = engine.system<UiSystem>();
    if (!ui) {
        Log::warn("menu: no UI system in the engine; the menu's pictures are plain white");
        return cache->sprites;
    }
    // The disk service is optional: picturesOf accepts null and then draws without reading or
    // saving.
    const MenuArtDisk* disk = engine.service<MenuArtDisk>();
    const GameCatalog& catalog = GameCatalog::of(engine);
    for (const PartInfo& p : partsOf(missing, catalog)) {
        std::vector<UiSprite> sprites;
        // Each bitmap is moved into the UI system, as it is not needed here again. The order is
        // kept, which assignPart depends on.
        for (UiBitmap& b : picturesOf(p, catalog, disk)) sprites.push_back(ui->sprite(ui->addImage(std::move(b))));
        assignPart(p.part, sprites, catalog, cache->sprites);
    }
    return cache->sprites;
}

}  // namespace sl
