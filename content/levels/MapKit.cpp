/*
 * Describes the placeable props as data: the pieces that are drawn, the simpler solids that block,
 * and the flags that say how a prop is used. Small helpers make one shape each, the functions
 * ending in Pieces join them into models, and makeKit pairs the models with their solids. Measures
 * are in metres from the middle of the prop's foot, with Y up. The table is built on first use and
 * never changed afterwards, so pointers handed out by findKitProp stay good. A piece left without
 * a swatch takes the colour of the placed prop.
 */
#include "content/levels/MapKit.h"

namespace sl {
namespace {

// The offset is the centre of the piece, so a box resting on the ground needs half its height as
// y. The turn is in degrees about X, Y and Z.
KitPiece box(Vector3 offset, Vector3 size, std::string swatch = {}, Vector3 turn = {}) {
    return {KitShape::Box, offset, size, turn, std::move(swatch)};
}
// The axis runs along Y until it is turned; {0, 0, 90} lays it along X and {90, 0, 0} along Z.
KitPiece cylinder(Vector3 offset, float diameter, float height, std::string swatch = {}, Vector3 turn = {}) {
    return {KitShape::Cylinder, offset, {diameter, height, diameter}, turn, std::move(swatch)};
}
// The size is the full extent on each axis, so unequal values give a flattened ball, like the
// tank's dome.
KitPiece sphere(Vector3 offset, Vector3 size, std::string swatch = {}) {
    return {KitShape::Sphere, offset, size, {}, std::move(swatch)};
}
KitPiece lump(Vector3 offset, Vector3 size, std::string swatch = {}) {
    return {KitShape::Lump, offset, size, {}, std::move(swatch)};
}
// Unturned, the wedge rises toward +Z; a yaw of 180 makes it rise toward -Z. The size is that of
// the box around it.
KitPiece wedge(Vector3 offset, Vector3 size, std::string swatch = {}, Vector3 turn = {}) {
    return {KitShape::Wedge, offset, size, turn, std::move(swatch)};
}
// A solid box standing on the foot.
KitSolid standing(Vector3 size, Vector3 at = {}) { return {{at.x, at.y + size.y / 2, at.z}, size, false}; }

// Works on copies, so the same source can be added several times. The shift moves the pieces and
// does not turn them. The two lists must be different ones, since growing the list being read
// would break the loop.
void append(std::vector<KitPiece>& to, const std::vector<KitPiece>& pieces, Vector3 shift) {
    for (KitPiece p : pieces) {
        p.offset = p.offset + shift;
        to.push_back(std::move(p));
    }
}

// A shipping container 6.1 m long along Z: corrugated sides, a steel frame, doors at +Z.
std::vector<KitPiece> containerPieces(std::string colour) {
    // The colour goes to the walls, ribs and doors, while the frame stays steel. An empty colour
    // leaves those parts to the placed prop's swatch.
    std::vector<KitPiece> p{box({0, 1.3f, 0}, {2.44f, 2.5f, 6.0f}, colour)};
    for (int i = 0; i < 5; ++i) {
        // Five ribs at z = -2.4, -1.2, 0, 1.2 and 2.4. They are 2.52 wide against the body's 2.44,
        // so they stand out 0.04 on each side.
        const float z = -2.4f + 1.2f * static_cast<float>(i);
        p.push_back(box({0, 1.3f, z}, {2.52f, 2.36f, 0.16f}, colour));  // the corrugation ribs
    }
    for (float x : {-1.18f, 1.18f})
        for (float z : {-2.98f, 2.98f}) p.push_back(box({x, 1.3f, z}, {0.16f, 2.6f, 0.16f}, "steel"));
    for (float y : {0.06f, 2.54f}) p.push_back(box({0, y, 0}, {2.48f, 0.12f, 6.1f}, "steel"));
    // The two lock bars reach z = 3.06, a little in front of the door plate added next, which ends
    // at 3.04.
    for (float x : {-0.35f, 0.35f}) p.push_back(box({x, 1.25f, 3.03f}, {0.06f, 2.3f, 0.06f}, "steel"));
    p.push_back(box({0, 1.25f, 3.02f}, {2.2f, 2.3f, 0.04f}, colour));
    return p;
}

// A crate: its planks and two dark bands round it.
std::vector<KitPiece> cratePieces(float side) {
    // The bands are a tenth of the side high, so a 1.2 crate has bands of 0.12 at its foot and
    // top. They are 0.04 wider than the crate, which keeps their sides 0.02 clear of the planks.
    const float rim = side * 0.1f;
    return {box({0, side / 2, 0}, {side, side, side}, "crate"),
            box({0, rim / 2, 0}, {side + 0.04f, rim, side + 0.04f}, "crate_dark"),
            box({0, side - rim / 2, 0}, {side + 0.04f, rim, side + 0.04f}, "crate_dark")};
}

std::vector<KitPiece> wheel(Vector3 at, float diameter, float width) {
    // Both drums are laid on their side with the axle along X. The hub is narrower but 0.04 wider
    // along the axle, so it shows on both faces of the tyre.
    return {cylinder(at, diameter, width, "tyre", {0, 0, 90}), cylinder(at, diameter * 0.55f, width + 0.04f, "steel", {0, 0, 90})};
}

std::vector<KitPiece> carPieces(const std::string& body, const std::string& glass) {
    // Called with empty body colour for the intact car and with "burnt" for the wreck, so both
    // have the same outline. Bumpers, headlights and wheels have fixed swatches and look the same
    // in both.
    std::vector<KitPiece> p{box({0, 0.62f, 0}, {1.86f, 0.66f, 4.3f}, body),
                            box({0, 1.16f, -0.25f}, {1.66f, 0.5f, 2.1f}, glass),
                            box({0, 1.43f, -0.3f}, {1.6f, 0.06f, 1.8f}, body),
                            box({0, 0.5f, 2.16f}, {1.7f, 0.24f, 0.06f}, "steel"),
                            box({0, 0.5f, -2.16f}, {1.7f, 0.24f, 0.06f}, "steel")};
    // The headlights are at the +Z end, which makes +Z the front.
    for (float x : {-0.62f, 0.62f}) p.push_back(box({x, 0.78f, 2.16f}, {0.34f, 0.14f, 0.04f}, "lamp"));
    // The wheel centre is at half the tyre's diameter, 0.34 of 0.68, so the tyre just touches the
    // ground. The truck and jeep keep the same rule with 0.5 of 1.0 and 0.4 of 0.8.
    for (float x : {-0.86f, 0.86f})
        for (float z : {-1.35f, 1.35f}) append(p, wheel({x, 0.34f, z}, 0.68f, 0.26f), {});
    return p;
}

std::vector<KitPiece> truckPieces(const std::string& body, const std::string& glass) {
    // The cab stands at the +Z end with the windscreen just in front of it, and the canvas load
    // takes up the rest of the steel bed.
    std::vector<KitPiece> p{box({0, 1.55f, 2.55f}, {2.4f, 1.9f, 1.9f}, body),
                            box({0, 1.95f, 3.52f}, {2.2f, 0.8f, 0.06f}, glass),
                            box({0, 0.75f, 0}, {2.3f, 0.3f, 7.0f}, "steel"),
                            box({0, 2.0f, -1.0f}, {2.5f, 2.5f, 4.9f}, "canvas"),
                            box({0, 3.27f, -1.0f}, {2.3f, 0.08f, 4.7f}, "canvas")};
    // Two axles at the back and one in front. The rear ones are 1.2 apart with tyres 1.0 across,
    // which leaves a gap of 0.2 between them.
    for (float x : {-1.1f, 1.1f})
        for (float z : {-2.6f, -1.4f, 2.5f}) append(p, wheel({x, 0.5f, z}, 1.0f, 0.34f), {});
    return p;
}

std::vector<KitPiece> jeepPieces(const std::string& body) {
    std::vector<KitPiece> p{box({0, 0.75f, 0}, {1.8f, 0.75f, 3.7f}, body),
                            box({0, 1.2f, 1.55f}, {1.7f, 0.2f, 0.6f}, body),
                            box({0, 1.4f, 1.0f}, {1.6f, 0.5f, 0.05f}, "glass"),
                            box({0, 1.12f, -0.4f}, {1.5f, 0.2f, 1.2f}, "gear")};
    // The two posts end at height 2.0, where the bar across them joins them into a roll bar.
    for (float x : {-0.78f, 0.78f}) p.push_back(box({x, 1.55f, -0.3f}, {0.08f, 0.9f, 0.08f}, "steel"));
    p.push_back(box({0, 2.0f, -0.3f}, {1.64f, 0.08f, 0.08f}, "steel"));
    // The spare wheel is turned about X so that its flat side lies against the back of the body.
    p.push_back(cylinder({0, 1.1f, -1.95f}, 0.7f, 0.25f, "tyre", {90, 0, 0}));
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.2f, 1.25f}) append(p, wheel({x, 0.4f, z}, 0.8f, 0.3f), {});
    return p;
}

std::vector<KitPiece> sandbagPieces(float length, int courses) {
    std::vector<KitPiece> p;
    // The fraction is dropped: a length of 3.0 gives 3 bags per course. Below 0.95 the count is 0
    // and no bags are made.
    const int perCourse = static_cast<int>(length / 0.95f);
    for (int c = 0; c < courses; ++c) {
        // Odd courses move over by about half a bag and hold one fewer, so the joints are
        // staggered as in brickwork. Four courses of a 3 m wall make 3 + 2 + 3 + 2 = 10 bags.
        const float shift = c % 2 == 0 ? 0.0f : 0.47f;
        const int n = c % 2 == 0 ? perCourse : perCourse - 1;
        for (int i = 0; i < n; ++i) {
            // For a 3 m wall the first course stands at x = -1.0, -0.05 and 0.9, and the second at
            // -0.53 and 0.42.
            const float x = -length / 2 + 0.5f + shift + 0.95f * static_cast<float>(i);
            // Bags are 1.02 long on a 0.95 step and 0.4 high on a 0.33 step, so they sink 0.07
            // into their neighbours and leave no gaps. Each course is 0.06 less deep than the one
            // below, which narrows the wall upward.
            p.push_back(lump({x, 0.19f + 0.33f * static_cast<float>(c), 0}, {1.02f, 0.4f, 0.8f - 0.06f * static_cast<float>(c)}, "sandbag"));
        }
    }
    return p;
}

std::vector<KitPiece> barrelPieces(const std::string& colour) {
    // The two hoops are 0.03 wider than the drum so that they show on its surface.
    return {cylinder({0, 0.5f, 0}, 0.64f, 1.0f, colour), cylinder({0, 0.3f, 0}, 0.67f, 0.06f, "steel"),
            cylinder({0, 0.72f, 0}, 0.67f, 0.06f, "steel")};
}

std::vector<KitPiece> lampPieces() {
    // The arm reaches out toward +Z and the bright plate hangs under its head at height 5.58.
    // WorldBuilder::lamps places the real light just below that point with numbers of its own, so
    // moving the head means changing them too.
    return {cylinder({0, 0.25f, 0}, 0.34f, 0.5f, "concrete"), cylinder({0, 2.9f, 0}, 0.16f, 5.8f, "post"),
            box({0, 5.75f, 0.7f}, {0.12f, 0.12f, 1.5f}, "post"), box({0, 5.68f, 1.35f}, {0.46f, 0.16f, 0.6f}, "post"),
            box({0, 5.58f, 1.35f}, {0.38f, 0.05f, 0.48f}, "lamp")};
}

// The table names only the fields each prop sets; the rest keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::vector<KitProp> makeKit() {
    std::vector<KitProp> kit;
    // Takes the prop by value and moves it into the table. The named fields in each call must
    // follow the order in which KitProp declares them, as the language requires.
    auto add = [&kit](KitProp p) { kit.push_back(std::move(p)); };

    // Containers and buildings.
    add({.kind = "container", .swatch = "container_red", .pieces = containerPieces(""),
         .solids = {standing({2.5f, 2.6f, 6.1f})}, .cover = KitCover::high, .surface = MapSurface::metal});
    {
        std::vector<KitPiece> p = containerPieces("");
        // The upper container has a fixed colour, while the lower one follows the placed prop's
        // swatch.
        std::vector<KitPiece> top = containerPieces("container_blue");
        for (KitPiece& piece : top) piece.offset = Quaternion::euler(0, 4, 0) * piece.offset;
        // 2.6 is the height of one container, so the second rests on the roof of the first. The
        // single solid of 5.2 covers both and is slightly wider and longer to take in the sideways
        // shift.
        append(p, top, {0.1f, 2.6f, 0.2f});
        add({.kind = "container_stack", .swatch = "container_green", .pieces = p,
             .solids = {standing({2.6f, 5.2f, 6.3f})}, .cover = KitCover::high, .surface = MapSurface::metal});
    }
    // The solid fills the whole shed: door and window are drawn on the +Z face and nobody can go
    // in. The overhanging roof edge is not solid. With no cover value set, the shed gets neither a
    // cover tag nor a cover area.
    add({.kind = "shed", .swatch = "shed",
         .pieces = {box({0, 1.6f, 0}, {6, 3.2f, 5}), box({0, 3.35f, 0}, {6.6f, 0.3f, 5.6f}, "roof"),
                    box({0, 0.15f, 0}, {6.1f, 0.3f, 5.1f}, "concrete"), box({-1.2f, 1.15f, 2.52f}, {1.5f, 2.3f, 0.08f}, "steel"),
                    box({1.6f, 1.9f, 2.52f}, {1.3f, 0.8f, 0.06f}, "window"), box({-1.2f, 2.5f, 2.7f}, {1.9f, 0.1f, 0.5f}, "roof")},
         .solids = {standing({6, 3.5f, 5})}, .surface = MapSurface::metal});
    {
        // A factory hall with a saw-tooth roof, a lit window band, a roller door at +Z and a chimney.
        std::vector<KitPiece> p{box({0, 3.5f, 0}, {16, 7, 12}), box({0, 0.6f, 0}, {16.1f, 1.2f, 12.1f}, "concrete"),
                                box({0, 4.6f, 0}, {16.08f, 1.0f, 10.5f}, "window"), box({0, 4.6f, 0}, {14.5f, 1.0f, 12.08f}, "window"),
                                box({-3, 2.5f, 6.04f}, {5, 5, 0.1f}, "steel"), box({-3, 5.15f, 6.1f}, {5.6f, 0.3f, 0.2f}, "hazard"),
                                cylinder({6, 10, -4}, 1.4f, 8, "brick"), cylinder({6, 13.7f, -4}, 1.6f, 0.6f, "concrete")};
        // Four roof teeth, each 3 deep, at z = -4.5, -1.5, 1.5 and 4.5, which together span the
        // hall's 12 m. They stand on the walls at height 7, where the solid ends, so the teeth and
        // the chimney are drawn only.
        for (int i = 0; i < 4; ++i)
            p.push_back(wedge({0, 7.9f, -4.5f + 3.0f * static_cast<float>(i)}, {16, 1.8f, 3}, "roof"));
        add({.kind = "factory_hall", .swatch = "brick", .pieces = p, .solids = {standing({16, 7, 12})},
             .surface = MapSurface::brick});
    }
    // A box stands in for the round tank. At 4.6 against a diameter of 5 its faces lie 0.2 inside
    // the drawn wall, while its corners stick out past it.
    add({.kind = "tank", .swatch = "steel",
         .pieces = {cylinder({0, 3.4f, 0}, 5, 5.6f), sphere({0, 6.2f, 0}, {5, 1.4f, 5}), cylinder({0, 0.3f, 0}, 5.3f, 0.6f, "concrete"),
                    cylinder({0, 2, 0}, 5.06f, 0.15f, "hazard"), box({2.55f, 3.4f, 0}, {0.1f, 6.2f, 0.5f}, "post")},
         .solids = {standing({4.6f, 6.8f, 4.6f})}, .surface = MapSurface::metal});
    add({.kind = "chimney", .swatch = "brick",
         .pieces = {cylinder({0, 9, 0}, 1.8f, 18), cylinder({0, 16, 0}, 1.9f, 0.6f, "hazard"), cylinder({0, 18.1f, 0}, 2.1f, 0.3f, "concrete")},
         .solids = {standing({1.8f, 18, 1.8f})}, .surface = MapSurface::brick});
    // Two wedges turned to face each other meet in a ridge 2.4 high along Z. The solid is 4.2 wide
    // against the 4.8 that is drawn, so the thin lower edges of the cloth do not block.
    add({.kind = "tent", .swatch = "canvas",
         .pieces = {wedge({-1.2f, 1.2f, 0}, {5, 2.4f, 2.4f}, "", {0, 90, 0}), wedge({1.2f, 1.2f, 0}, {5, 2.4f, 2.4f}, "", {0, -90, 0}),
                    box({0, 0.9f, 2.46f}, {1.0f, 1.8f, 0.05f}, "gear")},
         .solids = {standing({4.2f, 2.4f, 5})}, .surface = MapSurface::dirt});

    // Cover.
    add({.kind = "crate", .swatch = "crate", .pieces = cratePieces(1.2f), .solids = {standing({1.2f, 1.2f, 1.2f})},
         .cover = KitCover::low, .surface = MapSurface::wood});
    {
        std::vector<KitPiece> p;
        // Two crates stand side by side 1.24 apart, which is just the width of their bands, and
        // the third rests on them at height 1.2. One box covers all three, so the empty space
        // beside the upper crate is solid as well.
        append(p, cratePieces(1.2f), {-0.62f, 0, 0});
        append(p, cratePieces(1.2f), {0.62f, 0, 0.05f});
        append(p, cratePieces(1.2f), {0.1f, 1.2f, 0});
        add({.kind = "crate_stack", .swatch = "crate", .pieces = p, .solids = {standing({2.45f, 2.4f, 1.25f})},
             .cover = KitCover::high, .surface = MapSurface::wood});
    }
    // The loose flag gives it a rigid body and keeps it out of the navigation mesh. It has no
    // cover value, because a cover area is meant for props that stay put.
    add({.kind = "loose_crate", .swatch = "crate", .pieces = cratePieces(0.8f), .solids = {standing({0.8f, 0.8f, 0.8f})},
         .surface = MapSurface::wood, .loose = true});
    // The bags are built to the solid's length of 3.0; change both numbers together.
    add({.kind = "sandbags", .swatch = "sandbag", .pieces = sandbagPieces(3.0f, 4), .solids = {standing({3.0f, 1.2f, 0.8f})},
         .cover = KitCover::low, .surface = MapSurface::dirt});
    // The two thin wedges lean against the middle slab from either side and narrow the barrier
    // upward. It is tagged for parkour and, without a cover value, gets no cover area.
    add({.kind = "barrier", .swatch = "concrete",
         .pieces = {box({0, 0.15f, 0}, {3, 0.3f, 0.7f}), wedge({0, 0.6f, 0.15f}, {3, 0.6f, 0.2f}, "", {0, 180, 0}),
                    wedge({0, 0.6f, -0.15f}, {3, 0.6f, 0.2f}), box({0, 0.6f, 0}, {3, 0.6f, 0.22f}),
                    box({0, 0.5f, 0}, {3.02f, 0.14f, 0.5f}, "hazard")},
         .solids = {standing({3, 0.9f, 0.7f})}, .parkour = true});
    // Both cover and parkour are set: the tag becomes "Parkour", and the cover area is still
    // added.
    add({.kind = "climb_wall", .swatch = "brick",
         .pieces = {box({0, 0.95f, 0}, {3, 1.9f, 0.8f}), box({0, 1.95f, 0}, {3.1f, 0.12f, 0.9f}, "concrete")},
         .solids = {standing({3, 1.9f, 0.8f})}, .cover = KitCover::high, .parkour = true, .surface = MapSurface::brick});
    add({.kind = "wall_low", .swatch = "brick",
         .pieces = {box({0, 0.6f, 0}, {4, 1.2f, 0.4f}), box({0, 1.24f, 0}, {4.1f, 0.1f, 0.5f}, "concrete")},
         .solids = {standing({4, 1.25f, 0.45f})}, .cover = KitCover::low, .surface = MapSurface::brick});
    // The end posts stand at x = -2 and 2, so walls placed in a row 4 m apart share a post. The
    // solid is 4.5 long to include both.
    add({.kind = "wall_high", .swatch = "brick",
         .pieces = {box({0, 1.2f, 0}, {4, 2.4f, 0.4f}), box({0, 2.44f, 0}, {4.1f, 0.1f, 0.5f}, "concrete"),
                    box({-2, 1.25f, 0}, {0.5f, 2.5f, 0.5f}, "concrete"), box({2, 1.25f, 0}, {0.5f, 2.5f, 0.5f}, "concrete")},
         .solids = {standing({4.5f, 2.5f, 0.5f})}, .cover = KitCover::high, .surface = MapSurface::brick});
    add({.kind = "barrel", .swatch = "barrel", .pieces = barrelPieces(""), .solids = {standing({0.64f, 1.0f, 0.64f})},
         .surface = MapSurface::metal});
    {
        std::vector<KitPiece> p{box({0, 0.06f, 0}, {1.7f, 0.12f, 1.5f}, "crate_dark")};
        // The shift of 0.12 is the thickness of the base, so the barrels stand on it; with their
        // 1.0 height this gives the solid's 1.12. The middle call names its own colour, and the
        // other two follow the placed prop.
        append(p, barrelPieces(""), {-0.4f, 0.12f, -0.35f});
        append(p, barrelPieces("barrel_alt"), {0.4f, 0.12f, -0.3f});
        append(p, barrelPieces(""), {0, 0.12f, 0.38f});
        add({.kind = "barrels", .swatch = "barrel", .pieces = p, .solids = {standing({1.7f, 1.12f, 1.5f})},
             .cover = KitCover::low, .surface = MapSurface::metal});
    }
    {
        std::vector<KitPiece> p{box({0, 1.05f, 0}, {4, 1.9f, 0.03f}, "fence"), box({0, 2.1f, 0}, {4, 0.06f, 0.06f}, "post"),
                                box({0, 0.08f, 0}, {4, 0.06f, 0.06f}, "post")};
        // The collider is 0.1 thick, more than the 0.03 panel that is drawn, and is one closed box
        // from end to end.
        for (float x : {-2.0f, 0.0f, 2.0f}) p.push_back(cylinder({x, 1.1f, 0}, 0.08f, 2.2f, "post"));
        add({.kind = "fence", .swatch = "fence", .pieces = p, .solids = {standing({4, 2.2f, 0.1f})}, .surface = MapSurface::metal});
    }
    // The solid follows the pole alone, with the width of its base; the arm and head overhead do
    // not block.
    add({.kind = "lamp_post", .swatch = "post", .pieces = lampPieces(), .solids = {standing({0.35f, 5.8f, 0.35f})},
         .surface = MapSurface::metal});
    // The solid is written out because standing() makes only boxes, and the last value, true, asks
    // for a wedge. It must match the drawn wedge in centre and size so that feet stay on the
    // visible slope.
    add({.kind = "ramp", .swatch = "concrete", .pieces = {wedge({0, 0.6f, 0}, {3, 1.2f, 4})},
         .solids = {{{0, 0.6f, 0}, {3, 1.2f, 4}, true}}});
    {
        // A perch: a steel deck 2.6 m up on four legs, railings, and stairs down its -Z side.
        std::vector<KitPiece> p{box({0, 2.45f, 0}, {4, 0.3f, 4}, "steel"), wedge({0, 1.3f, -4.0f}, {2.6f, 2.6f, 4.0f}, "concrete")};
        // Each leg is 2.4 high and reaches just into the underside of the deck, which starts at
        // 2.3.
        for (float x : {-1.85f, 1.85f})
            for (float z : {-1.85f, 1.85f}) p.push_back(box({x, 1.2f, z}, {0.2f, 2.4f, 0.2f}, "post"));
        // Rails run along +Z and both X sides; the -Z side stays open, because the stairs arrive
        // there.
        p.push_back(box({0, 3.1f, 1.95f}, {4, 0.08f, 0.08f}, "hazard"));
        for (float x : {-1.95f, 1.95f}) p.push_back(box({x, 3.1f, 0}, {0.08f, 0.08f, 4}, "hazard"));
        // The deck's top is 2.45 + 0.15 = 2.6. The stair wedge is also 2.6 high and runs from z =
        // -6 to -2, where it meets the deck's edge, so the walk up has no step or gap. Legs and
        // rails are drawn only, so one can walk under the deck.
        add({.kind = "platform", .swatch = "steel", .pieces = p,
             .solids = {{{0, 2.45f, 0}, {4, 0.3f, 4}, false}, {{0, 1.3f, -4.0f}, {2.6f, 2.6f, 4.0f}, true}},
             .surface = MapSurface::metal});
    }

    // Vehicles: they burn under fire and blow up into their wrecks.
    add({.kind = "car", .swatch = "car", .pieces = carPieces("", "glass"), .solids = {standing({1.9f, 1.45f, 4.3f})},
         .cover = KitCover::low, .surface = MapSurface::metal, .vehicle = true, .wreck = carPieces("burnt", "burnt")});
    // The wreck is the same model with "burnt" for cab and windscreen; the canvas and the steel
    // bed keep their own swatches. At 3.3 high it counts as high cover, unlike the car and jeep.
    add({.kind = "truck", .swatch = "truck", .pieces = truckPieces("", "glass"), .solids = {standing({2.5f, 3.3f, 7.0f})},
         .cover = KitCover::high, .surface = MapSurface::metal, .vehicle = true, .wreck = truckPieces("burnt", "burnt")});
    // The solid ends at 1.3, so the upper part of the windscreen and the roll bar stand above it
    // and block nothing. The windscreen's swatch is fixed, so the wreck keeps it.
    add({.kind = "jeep", .swatch = "jeep", .pieces = jeepPieces(""), .solids = {standing({1.9f, 1.3f, 3.8f})},
         .cover = KitCover::low, .surface = MapSurface::metal, .vehicle = true, .wreck = jeepPieces("burnt")});

    // Ground clutter: no solids, they are walked over.
    {
        std::vector<KitPiece> p;
        for (float x : {-0.72f, 0.72f}) p.push_back(box({x, 0.07f, 0}, {0.08f, 0.1f, 6}, "steel"));
        // Sleepers lie at z = -2.25, -0.75, 0.75 and 2.25. The piece is 6 long, so placing the
        // next one 6 m further on continues the 1.5 spacing without a break.
        for (int i = 0; i < 4; ++i) p.push_back(box({0, 0.025f, -2.25f + 1.5f * static_cast<float>(i)}, {2.2f, 0.05f, 0.3f}, "crate_dark"));
        add({.kind = "rails", .swatch = "steel", .pieces = p});
    }
    {
        std::vector<KitPiece> p;
        // Three bars along X carry three boards along Z. The stack is 0.16 high, low enough to do
        // without a solid.
        for (float z : {-0.5f, 0.0f, 0.5f}) p.push_back(box({0, 0.05f, z}, {1.2f, 0.1f, 0.12f}, "crate_dark"));
        for (float x : {-0.5f, 0.0f, 0.5f}) p.push_back(box({x, 0.13f, 0}, {0.16f, 0.06f, 1.1f}, "crate"));
        add({.kind = "pallet", .swatch = "crate", .pieces = p});
    }
    // The solid is moved back by 0.2 and covers z from -1.4 to 1.0. The forks reach 1.85 at the
    // front and are left out of it, so they do not block.
    add({.kind = "forklift", .swatch = "hazard",
         .pieces = {box({0, 0.6f, -0.3f}, {1.2f, 0.8f, 2.0f}), box({0, 1.2f, -0.75f}, {1.1f, 0.5f, 0.9f}, "gear"),
                    box({-0.5f, 1.5f, 0.3f}, {0.08f, 1.8f, 0.08f}, "post"), box({0.5f, 1.5f, 0.3f}, {0.08f, 1.8f, 0.08f}, "post"),
                    box({0, 2.35f, -0.2f}, {1.1f, 0.06f, 1.1f}, "post"), box({0, 1.9f, 0.85f}, {0.9f, 2.6f, 0.08f}, "steel"),
                    box({-0.25f, 0.12f, 1.3f}, {0.15f, 0.06f, 1.1f}, "steel"), box({0.25f, 0.12f, 1.3f}, {0.15f, 0.06f, 1.1f}, "steel"),
                    cylinder({-0.55f, 0.3f, 0.3f}, 0.6f, 0.25f, "tyre", {0, 0, 90}), cylinder({0.55f, 0.3f, 0.3f}, 0.6f, 0.25f, "tyre", {0, 0, 90}),
                    cylinder({-0.55f, 0.25f, -0.9f}, 0.5f, 0.25f, "tyre", {0, 0, 90}), cylinder({0.55f, 0.25f, -0.9f}, 0.5f, 0.25f, "tyre", {0, 0, 90})},
         .solids = {standing({1.3f, 1.4f, 2.4f}, {0, 0, -0.2f})}, .cover = KitCover::low, .surface = MapSurface::metal});

    // Nature.
    add({.kind = "rock", .swatch = "rock",
         .pieces = {lump({0, 0.8f, 0}, {3.0f, 2.2f, 2.6f}), lump({1.1f, 0.45f, 0.7f}, {1.4f, 1.0f, 1.3f})},
         .solids = {standing({2.5f, 1.8f, 2.1f})}, .cover = KitCover::high});
    // The lump spans y from -0.3 to 1.2, so its rounded underside is sunk into the ground and the
    // rock does not seem to balance on a point.
    add({.kind = "rock_small", .swatch = "rock", .pieces = {lump({0, 0.45f, 0}, {1.8f, 1.5f, 1.5f})},
         .solids = {standing({1.4f, 1.15f, 1.1f})}, .cover = KitCover::low});
    {
        // A palm: a leaning trunk of three drums and a crown of drooping fronds.
        std::vector<KitPiece> p{cylinder({0, 1.2f, 0}, 0.42f, 2.4f, "trunk"), cylinder({0.15f, 3.4f, 0}, 0.36f, 2.2f, "trunk", {0, 0, -5}),
                                cylinder({0.4f, 5.4f, 0}, 0.3f, 2.0f, "trunk", {0, 0, -9})};
        // Six fronds, 60 degrees apart, make the full circle.
        for (int i = 0; i < 6; ++i) {
            const float yaw = 60.0f * static_cast<float>(i);
            // Points 1.3 out from the crown in the frond's direction. A frond is 2.8 long and
            // centred there, so its inner end passes slightly through the middle and no hole
            // shows.
            const Vector3 out = Quaternion::euler(0, yaw, 0) * Vector3{0, 0, 1.3f};
            p.push_back(box(Vector3{0.55f, 6.3f, 0} + out, {0.7f, 0.08f, 2.8f}, "leaves", {22, yaw, 0}));
        }
        // One upright box stands for the trunk and ignores its lean; the fronds do not block.
        add({.kind = "palm", .swatch = "trunk", .pieces = p, .solids = {standing({0.5f, 6.0f, 0.5f})}, .surface = MapSurface::wood});
    }
    // The lumps are centred at ground level, so half of each is buried: the tallest, 12 high,
    // shows 6 m. The solid is well inside the drawn outline, so the low outer edges can be walked
    // into.
    add({.kind = "dune", .swatch = "sand",
         .pieces = {lump({0, 0, 0}, {30, 9, 17}), lump({5, 0, 2}, {18, 12, 12}), lump({-8, 0, -1}, {14, 7, 10})},
         .solids = {standing({20, 3.5f, 10})}, .surface = MapSurface::dirt});
    return kit;
}
#pragma GCC diagnostic pop

}  // namespace

const std::vector<KitProp>& mapKit() {
    // Built on the first call and kept until the program ends; the language ensures that this
    // happens once even if several threads call at the same time.
    static const std::vector<KitProp> kit = makeKit();
    return kit;
}

// Compares the exact name, case included, and goes through the table from the start; if two
// entries shared a name, the first would be found. An unknown kind gives null, which callers must
// deal with before using the result.
const KitProp* findKitProp(std::string_view kind) {
    for (const KitProp& p : mapKit())
        if (p.kind == kind) return &p;
    return nullptr;
}

const std::vector<std::pair<std::string, Rgba>>& kitSwatches() {
    // Default colours, one per name, which a map may replace. Kit pieces also use "lamp" and
    // "gear", which are not listed here: makeMapPalette sets those itself. A new swatch name used
    // by a piece needs an entry in one of the two places.
    static const std::vector<std::pair<std::string, Rgba>> swatches{
        {"ground", Rgba::hex(0x6E6A64)},         {"concrete", Rgba::hex(0xA19C92)},  {"brick", Rgba::hex(0x9A563F)},
        {"steel", Rgba::hex(0x5D6B78)},          {"post", Rgba::hex(0x34383C)},      {"roof", Rgba::hex(0x4E5359)},
        {"shed", Rgba::hex(0x9DA3A8)},           {"window", Rgba::hex(0x3C4A55)},    {"hazard", Rgba::hex(0xD9AE38)},
        {"crate", Rgba::hex(0xB68A52)},          {"crate_dark", Rgba::hex(0x7A5A35)}, {"sandbag", Rgba::hex(0xA8996F)},
        {"barrel", Rgba::hex(0x2F6A8A)},         {"barrel_alt", Rgba::hex(0xB0432F)}, {"fence", Rgba::hex(0x565E63)},
        {"container_red", Rgba::hex(0xA4453A)},  {"container_blue", Rgba::hex(0x3D6D8C)},
        {"container_green", Rgba::hex(0x5B7A48)}, {"car", Rgba::hex(0xC9C2B4)},     {"truck", Rgba::hex(0x5E6B4A)},
        {"jeep", Rgba::hex(0x7D7248)},           {"glass", Rgba::hex(0x27333B)},     {"tyre", Rgba::hex(0x1E1F21)},
        {"burnt", Rgba::hex(0x26221F)},          {"canvas", Rgba::hex(0x8C8263)},    {"rock", Rgba::hex(0x8C8476)},
        {"sand", Rgba::hex(0xD6B98A)},
        {"trunk", Rgba::hex(0x7A5C3C)},          {"leaves", Rgba::hex(0x4F7A34)},    {"water", Rgba::hex(0x3E7C8C)},           {"stripe", Rgba::hex(0xE0B438)}};
    return swatches;
}

}  // namespace sl
