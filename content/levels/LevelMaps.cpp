#include "content/levels/LevelMaps.h"

namespace sl {
namespace {

// Walls around a square yard of half-size h, 4 m high.
void perimeter(MapLayout& m, float h, const std::string& swatch) {
    m.blocks.push_back({{0, 2, h}, {2 * h, 4, 1}, swatch, false});
    m.blocks.push_back({{0, 2, -h}, {2 * h, 4, 1}, swatch, false});
    m.blocks.push_back({{h, 2, 0}, {1, 4, 2 * h}, swatch, false});
    m.blocks.push_back({{-h, 2, 0}, {1, 4, 2 * h}, swatch, false});
}

MapLayout makeFactory() {
    MapLayout m;
    m.sceneName = "Level-Factory";
    m.groundSize = {70, 70};
    m.skyZenith = Rgba::hex(0x4F7CB8);
    m.skyHorizon = Rgba::hex(0xC9D6E0);
    m.ambientSky = Rgba::hex(0x8C9CB0);
    m.ambientGround = Rgba::hex(0x5E554C);
    m.swatches = {{"ground", Rgba::hex(0x6E6A64)}, {"wall", Rgba::hex(0x8C5A45)},  {"crate", Rgba::hex(0xB9893F)},
                  {"steel", Rgba::hex(0x5D6B78)},  {"shed", Rgba::hex(0x9DA3A8)},  {"stripe", Rgba::hex(0xE0B438)}};
    perimeter(m, 34, "wall");
    // Sheds along the north wall and containers across the yard; crates are the cover.
    m.blocks.push_back({{-18, 3, 26}, {14, 6, 10}, "shed", false});
    m.blocks.push_back({{16, 3, 26}, {12, 6, 10}, "shed", false});
    m.blocks.push_back({{-4, 1.3f, 8}, {12, 2.6f, 2.6f}, "steel", false});
    m.blocks.push_back({{14, 1.3f, -4}, {2.6f, 2.6f, 12}, "steel", false});
    m.blocks.push_back({{-16, 1.3f, -8}, {12, 2.6f, 2.6f}, "steel", false});
    for (Vector3 c : {Vector3{-8, 0.6f, -2}, Vector3{4, 0.6f, -10}, Vector3{8, 0.6f, 4}, Vector3{-20, 0.6f, 6},
                      Vector3{22, 0.6f, 10}, Vector3{-2, 0.6f, -20}, Vector3{20, 0.6f, -20}, Vector3{-24, 0.6f, -22}})
        m.blocks.push_back({c, {2.4f, 1.2f, 1.2f}, "crate", true});
    // In front of the start points: a crate to take cover behind at each, then a low barrier across
    // the yard to vault, a wall to climb and a ladder up the east shed's roof.
    for (float x : {-6.0f, 0.0f, 6.0f}) m.blocks.push_back({{x, 0.6f, -23}, {2.4f, 1.2f, 1.2f}, "crate", true});
    m.blocks.push_back({{0, 0.45f, -18.5f}, {16, 0.9f, 0.4f}, "stripe", false, true});
    m.blocks.push_back({{12, 0.95f, -20}, {3, 1.9f, 1}, "steel", false, true});
    m.ladders.push_back({{16, 0, 20.6f}, 6, 0});
    m.spawns = {{{-26, 0, 18}, false}, {{26, 0, 18}, false}, {{0, 0, 20}, true},  {{-28, 0, -2}, false},
                {{28, 0, 2}, false},   {{-10, 0, 16}, true}, {{10, 0, 14}, false}, {{-4, 0, 12}, true},
                {{24, 0, -10}, false}, {{-22, 0, 14}, false}};
    m.starts = {{-6, 0, -28}, {0, 0, -28}, {6, 0, -28}};
    m.lamps = {{-30, 5, -30}, {30, 5, -30}, {-30, 5, 30}, {30, 5, 30}};
    return m;
}

MapLayout makeFactoryTwo() {
    MapLayout m = makeFactory();
    m.sceneName = "Level_Factory_2";
    m.skyZenith = Rgba::hex(0x2B3A55);
    m.skyHorizon = Rgba::hex(0x7D8799);
    m.swatches[1] = {"wall", Rgba::hex(0x55606B)};
    // The containers stand the other way round in the second yard.
    for (MapBlock& b : m.blocks)
        if (b.swatch == "steel") std::swap(b.size.x, b.size.z);
    for (MapSpawn& s : m.spawns) s.position.x = -s.position.x;
    return m;
}

MapLayout makeDesert() {
    MapLayout m;
    m.sceneName = "Desert";
    m.groundSize = {90, 90};
    m.skyZenith = Rgba::hex(0x3E8ED0);
    m.skyHorizon = Rgba::hex(0xF1D9A8);
    m.ambientSky = Rgba::hex(0xB3B8C2);
    m.ambientGround = Rgba::hex(0x9A7850);
    m.swatches = {{"ground", Rgba::hex(0xD8B77A)}, {"wall", Rgba::hex(0xC49A62)}, {"crate", Rgba::hex(0x8E6B3E)},
                  {"steel", Rgba::hex(0x7A6F63)},  {"shed", Rgba::hex(0xE3CFA3)}, {"stripe", Rgba::hex(0xB5462E)}};
    perimeter(m, 44, "wall");
    m.blocks.push_back({{-20, 2.5f, 20}, {10, 5, 10}, "shed", false});
    m.blocks.push_back({{22, 2.5f, 16}, {8, 5, 12}, "shed", false});
    m.blocks.push_back({{0, 2.5f, 30}, {12, 5, 8}, "shed", false});
    for (Vector3 c : {Vector3{-10, 0.6f, 0}, Vector3{10, 0.6f, 2}, Vector3{0, 0.6f, -12}, Vector3{-24, 0.6f, -6},
                      Vector3{26, 0.6f, -4}, Vector3{-6, 0.6f, 14}, Vector3{8, 0.6f, 18}, Vector3{18, 0.6f, -22}})
        m.blocks.push_back({c, {3.0f, 1.2f, 1.2f}, "crate", true});
    m.spawns = {{{-30, 0, 30}, false}, {{30, 0, 30}, false}, {{0, 0, 38}, true},  {{-36, 0, 4}, false},
                {{36, 0, 6}, false},   {{-14, 0, 28}, true}, {{14, 0, 26}, false}, {{-4, 0, 22}, true},
                {{30, 0, -14}, false}, {{-30, 0, 16}, false}};
    m.starts = {{-6, 0, -36}, {0, 0, -36}, {6, 0, -36}};
    return m;
}

}  // namespace

const MapLayout& factoryLayout() {
    static const MapLayout m = makeFactory();
    return m;
}
const MapLayout& factoryTwoLayout() {
    static const MapLayout m = makeFactoryTwo();
    return m;
}
const MapLayout& desertLayout() {
    static const MapLayout m = makeDesert();
    return m;
}

}  // namespace sl
