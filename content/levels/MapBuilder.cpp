/*
 * Builds a level's objects in the engine from a MapLayout in two steps: makeMapPalette gathers the
 * colours, then buildMapWorld creates the world through a WorldBuilder that lives for that one
 * call. A placed block or prop is never scaled itself: it carries the colliders, tag and surface,
 * while its look hangs below it as scaled child pieces, so collider sizes stay in plain metres.
 * Props are found in the kit table by their kind name. Pieces name swatches that are looked up in
 * the palette, so the palette is filled before the world is built.
 */
#include "content/levels/MapBuilder.h"

#include "content/effects/ParticleEffects.h"
#include "content/levels/Explosives.h"
#include "content/levels/Ladders.h"
#include "content/levels/MapKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavAreaVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/combat/CarHealth.h"
#include "game/combat/SurfaceType.h"

#include <cmath>

namespace sl {
namespace {

constexpr float kLooseCrateMass = 15.0f;
constexpr float kCoverAreaMargin = 1.2f;  // how far from a cover prop an enemy counts as crouched behind it
constexpr float kDecalHeight = 0.05f;     // blocks thinner than this are paint on the ground: no collider

// The unit shapes every piece is scaled from, made once per map.
struct UnitMeshes {
    // The unit shapes measure one across, so a piece's size can be used directly as its scale: a
    // cylinder of size {0.64, 1, 0.64} comes out 0.64 wide and 1 high.
    std::shared_ptr<const Mesh> box = primitives::box();
    std::shared_ptr<const Mesh> cylinder = primitives::cylinder(0.5f, 1, 10);
    std::shared_ptr<const Mesh> sphere = primitives::sphere(0.5f, 10, 6);
    // The same ball as the sphere with far fewer facets, which gives rocks and sandbags their
    // rough outline.
    std::shared_ptr<const Mesh> lump = primitives::sphere(0.5f, 6, 3);
    std::shared_ptr<const Mesh> wedge = primitives::ramp();

    // Returns a reference to the shared pointer, so pieces of one shape draw the same mesh instead
    // of making their own.
    const std::shared_ptr<const Mesh>& of(KitShape shape) {
        switch (shape) {
            case KitShape::Box: return box;
            case KitShape::Cylinder: return cylinder;
            case KitShape::Sphere: return sphere;
            case KitShape::Lump: return lump;
            case KitShape::Wedge: return wedge;
        }
        // Reached only by a value outside the enum; a box keeps the function returning something
        // drawable.
        return box;
    }
};

// Holds references to the engine, layout, palette and root object, so it must not outlive them.
// The objects it creates belong to the engine and stay when it goes.
struct WorldBuilder {
    WorldBuilder(Engine& e, const MapLayout& l, Palette& p, GameObject& w) : engine(e), layout(l), palette(p), world(w) {}
    Engine& engine;
    const MapLayout& layout;
    Palette& palette;
    GameObject& world;
    UnitMeshes meshes;
    // One counter for all names, not one per name: the first two blocks may be "Block_0" and
    // "Cover_1". Adding a block to a map therefore shifts the suffixes of the props built after
    // it.
    int count = 0;

    // Without a parent the object goes directly under the world root.
    GameObject& object(const std::string& name, Transform* parent = nullptr) {
        return engine.createObject(name + "_" + std::to_string(count++), parent ? parent : &world.transform());
    }

    // Makes one child renderer per piece and no colliders. A piece with an empty swatch takes
    // ownColour, which is how one kit entry can be recoloured per placement. Pass isStatic as
    // false for anything that moves or is switched on and off later, as loose crates and vehicles
    // do.
    void pieces(GameObject& parent, const std::vector<KitPiece>& list, const std::string& ownColour, bool isStatic) {
        for (const KitPiece& p : list) {
            GameObject& piece = engine.createObject("Piece", &parent.transform());
            piece.transform().setLocalPosition(p.offset);
            piece.transform().setLocalRotation(Quaternion::euler(p.turn.x, p.turn.y, p.turn.z));
            piece.transform().setLocalScale(p.size);
            auto& r = piece.addComponent<MeshRenderer>(meshes.of(p.shape), palette.material(p.swatch.empty() ? ownColour : p.swatch));
            r.setStatic(isStatic);
        }
    }

    void ground() {
        const Vector3 size{layout.groundSize.x, 1, layout.groundSize.y};
        GameObject& g = engine.createObject("Ground", &world.transform());
        g.setTag(kGroundTag);
        g.transform().setPosition(layout.groundCentre);
        // About one cell per 4 m of the longer side, kept between 1 and 64: a 100 m ground gets 25
        // cells, and from 256 m upward the count stays at 64.
        const int cells = std::clamp(static_cast<int>(std::max(size.x, size.z) / 4), 1, 64);
        auto& r = g.addComponent<MeshRenderer>(primitives::plane(layout.groundSize, cells), palette.material(layout.groundSwatch));
        r.setStatic(true);
        r.castShadows = false;
        // The box is 1 m thick and centred half a metre down, so its top face lies level with the
        // drawn plane.
        auto& solid = g.addComponent<BoxCollider>(size, Vector3{0, -0.5f, 0});
        surface(g, layout.groundSurface);
        // A play area with a zero or negative side counts as not set, and one that covers the
        // ground in both directions changes nothing; in both cases the ground itself feeds the
        // navigation mesh. A 200 x 200 ground with an 80 x 60 play area gets the second box below
        // instead.
        const bool wholeGround = layout.playArea.x <= 0 || layout.playArea.y <= 0 ||
                                 (layout.playArea.x >= layout.groundSize.x && layout.playArea.y >= layout.groundSize.y);
        solid.setNavigationSource(wholeGround);
        if (wholeGround) return;
        // Only the middle is walked by soldiers: a navigation mesh of the whole desert would cost its bake.
        GameObject& play = engine.createObject("PlayGround", &world.transform());
        // The box has no renderer and repeats the ground's tag and surface, so a hit reads the
        // same whichever of the two colliders it meets.
        play.setTag(kGroundTag);
        play.addComponent<BoxCollider>(Vector3{layout.playArea.x, 1, layout.playArea.y}, Vector3{0, -0.5f, 0})
            .setNavigationSource(true);
        surface(play, layout.groundSurface);
    }

    // What bullets strike on it; concrete needs no marker (an unmarked collider is concrete).
    static void surface(GameObject& o, MapSurface s) {
        switch (s) {
            case MapSurface::concrete: return;
            case MapSurface::metal: o.addComponent<SurfaceType>(Surface::metal); return;
            case MapSurface::wood: o.addComponent<SurfaceType>(Surface::wood); return;
            case MapSurface::brick: o.addComponent<SurfaceType>(Surface::brick); return;
            case MapSurface::water: o.addComponent<SurfaceType>(Surface::water); return;
            case MapSurface::glass: o.addComponent<SurfaceType>(Surface::glass); return;
            case MapSurface::dirt: o.addComponent<SurfaceType>(Surface::dirt); return;
        }
    }

    // Grows the box by the margin on both sides in X and Z and by 1 m in height: a 1.2 m crate
    // gets an area of 3.6 x 2.2 x 3.6. The volume sits on the object itself, so centre is in its
    // local space and the area turns with it.
    void coverArea(GameObject& o, const Vector3& centre, const Vector3& size) {
        o.addComponent<NavAreaVolume>("cover", size + Vector3{2 * kCoverAreaMargin, 1, 2 * kCoverAreaMargin}, centre);
    }

    // The block is placed by its centre, unlike kit props, which are placed by their foot.
    void blocks() {
        for (const MapBlock& b : layout.blocks) {
            GameObject& block = object(b.cover ? "Cover" : "Block");
            block.transform().setPositionAndRotation(b.centre, Quaternion::euler(0, b.yaw, 0));
            GameObject& look = engine.createObject("Piece", &block.transform());
            // The scale goes on the child, because the collider on the parent already takes the
            // full size and would be scaled twice.
            look.transform().setLocalScale(b.size);
            auto& r = look.addComponent<MeshRenderer>(meshes.box, palette.material(b.swatch));
            r.setStatic(true);
            // Paint leaves the loop here, so it also gets no surface, tag or cover area, even if
            // the layout marks it as cover. A block exactly 0.05 high is already solid.
            if (b.size.y < kDecalHeight) {
                r.castShadows = false;
                continue;
            }
            block.addComponent<BoxCollider>(b.size).setNavigationSource(true);
            surface(block, b.surface);
            // An object has one tag, and parkour wins over cover. The cover area below is still
            // added, so enemies can hide behind a block that can also be vaulted.
            if (b.parkour) block.setTag("Parkour");
            else if (b.cover) block.setTag("Cover");
            if (b.cover) coverArea(block, {}, b.size);
        }
    }

    // Places one kit prop: colliders first, then surface, tag and cover area, then the look, which
    // depends on whether the prop is loose, a vehicle or fixed.
    void prop(const MapProp& p) {
        // The pointer is used without a check, so a kind missing from the kit must never get this
        // far.
        const KitProp& kit = *findKitProp(p.kind);  // the loader keeps only known kinds
        const std::string colour = p.swatch.empty() ? kit.swatch : p.swatch;
        GameObject& root = object(kit.kind);
        root.transform().setPositionAndRotation(p.at, Quaternion::euler(0, p.yaw, 0));
        // All solids become colliders on the one root object, in the prop's local space, so they
        // share its tag and surface.
        for (const KitSolid& s : kit.solids) {
            if (s.wedge) {
                auto& wedge = root.addComponent<MeshCollider>();
                wedgeShape(wedge, s.centre, s.size, 1);
                wedge.setNavigationSource(true);
            } else {
                // A loose prop can be pushed away, so it must not leave a permanent hole in the
                // baked navigation mesh.
                root.addComponent<BoxCollider>(s.size, s.centre).setNavigationSource(!kit.loose);
            }
        }
        surface(root, kit.surface);
        if (kit.parkour) root.setTag("Parkour");
        else if (kit.cover != KitCover::none) root.setTag("Cover");
        // The area surrounds the first solid alone; a kit entry with several solids must list the
        // one to hide behind first.
        if (kit.cover != KitCover::none && !kit.solids.empty()) coverArea(root, kit.solids.front().centre, kit.solids.front().size);
        if (kit.loose) {
            // The body sits on the root with the collider, and the pieces follow as children. They
            // are not static, since they move with it.
            root.addComponent<RigidBody>(kLooseCrateMass);
            pieces(root, kit.pieces, colour, false);
        } else if (kit.vehicle) {
            vehicle(root, kit, colour);
        } else {
            pieces(root, kit.pieces, colour, true);
        }
    }

    // Intact body, wreck, fire and smoke, and the blast: CarHealth swaps them as it is shot.
    void vehicle(GameObject& root, const KitProp& kit, const std::string& colour) {
        // The component is added first and its links are set at the end, once the children they
        // point to exist.
        CarHealth& health = root.addComponent<CarHealth>();
        GameObject& intact = engine.createObject("Intact", &root.transform());
        pieces(intact, kit.pieces, colour, false);
        GameObject& wreck = engine.createObject("Wreck", &root.transform());
        // The kit's wreck pieces already name most of their colours; "burnt" fills in for those
        // that name none.
        pieces(wreck, kit.wreck, "burnt", false);
        wreck.setActive(false);
        // The first solid's height sets where the effects sit. For the car it is 1.45, so the fire
        // burns about 1.0 up and the blast starts about 0.7 up; a vehicle without solids is taken
        // as 1 m high.
        const float top = kit.solids.empty() ? 1.0f : kit.solids.front().size.y;
        GameObject& fire = engine.createObject("Fire", &root.transform());
        fire.transform().setLocalPosition({0, top * 0.7f, 0.8f});
        fire.addComponent<ParticleSystem>(particle_effects::fire());
        // Smoke is a child of the fire, so switching the fire object on or off carries the smoke
        // with it.
        GameObject& smoke = engine.createObject("Smoke", &fire.transform());
        smoke.addComponent<ParticleSystem>(particle_effects::smoke());
        fire.setActive(false);
        GameObject& blastPoint = engine.createObject("BlastPoint", &root.transform());
        blastPoint.transform().setLocalPosition({0, top * 0.5f, 0});
        health.DefaultSkin = &intact;
        health.BurntSkin = &wreck;
        health.Fire = &fire;
        health.SpawnPosition = &blastPoint;
        health.Emission = explosionTemplate();
    }

    // A wedge of `size` round `centre`, rising toward +Z (rise 1) or toward -Z (rise -1).
    static void wedgeShape(MeshCollider& collider, const Vector3& centre, const Vector3& size, float rise) {
        const Vector3 h = size * 0.5f;
        // The sign of rise swaps the ends: with a length of 4, rise 1 puts the thin edge at z = -2
        // and the tall end at z = 2, and rise -1 the reverse. Corners 0 and 1 form the thin edge,
        // 2 and 3 the foot of the tall end, 4 and 5 its top.
        const float low = -h.z * rise, high = h.z * rise;
        std::vector<Vector3> v{{-h.x, -h.y, low}, {h.x, -h.y, low}, {h.x, -h.y, high}, {-h.x, -h.y, high},
                               {-h.x, h.y, high}, {h.x, h.y, high}};
        for (Vector3& p : v) p = p + centre;
        std::vector<int> tris;
        // A point strictly within the wedge. The centre of the box would not do: it lies exactly
        // on the slope, where the test below gives zero and cannot tell inside from outside.
        const Vector3 inside = centre + Vector3{0, -h.y * 0.5f, high * 0.5f};
        // Each face's corners are put in the order whose normal points out of the wedge.
        auto face = [&](int a, int b, int c) {
            const Vector3 n = Vector3::cross(v[b] - v[a], v[c] - v[a]);
            // A normal pointing toward the inner point means the winding is backwards, and
            // swapping two corners turns it round. Because of this the face list below works for
            // both values of rise, although one mirrors the other.
            if (Vector3::dot(n, v[a] - inside) < 0) std::swap(b, c);
            tris.insert(tris.end(), {a, b, c});
        };
        face(0, 1, 5), face(0, 5, 4);  // the slope
        face(0, 1, 2), face(0, 2, 3);  // the bottom
        face(3, 2, 5), face(3, 5, 4);  // the high end
        face(0, 3, 4), face(1, 2, 5);  // the sides
        collider.setMesh(std::move(v), std::move(tris));
    }

    // Chutes that fall along their facing: the player slides down them (tagged "Slide"); the
    // object turns only about Y, so a slider faces down the chute.
    void slides() {
        for (const MapSlide& s : layout.slides) {
            GameObject& chute = object("Slide");
            chute.setTag("Slide");
            chute.transform().setPositionAndRotation(s.centre, Quaternion::euler(0, s.yaw, 0));
            // The layout's point is the middle of the chute's foot, so the wedge is lifted by half
            // its height.
            const Vector3 centre{0, s.size.y / 2, 0};
            auto& collider = chute.addComponent<MeshCollider>();
            // Rise -1 puts the tall end at -Z, so the chute falls toward +Z, its facing. The drawn
            // wedges rise toward +Z and need the half turn below to match this collider.
            wedgeShape(collider, centre, s.size, -1);
            collider.setNavigationSource(true);
            surface(chute, MapSurface::metal);
            // Side walls a hand higher than the chute.
            const Vector3 wall{0.12f, s.size.y + 0.3f, s.size.z};
            // The walls are wedges too, so the extra 0.3 m is there at the top and shrinks to
            // nothing at the foot. They are drawn only; the collider is the chute's alone.
            const Vector3 wallCentre{0, wall.y / 2, 0};
            pieces(chute, {{KitShape::Wedge, centre, s.size, {0, 180, 0}, s.swatch},
                           {KitShape::Wedge, wallCentre + Vector3{-s.size.x / 2, 0, 0}, wall, {0, 180, 0}, "hazard"},
                           {KitShape::Wedge, wallCentre + Vector3{s.size.x / 2, 0, 0}, wall, {0, 180, 0}, "hazard"}},
                   s.swatch, true);
        }
    }

    // Ladders with the volumes at their foot and top that start and end a climb.
    void ladders() {
        for (const MapLadder& l : layout.ladders) buildLadder(engine, world, l, palette);
    }

    void lamps() {
        // Names the layer only if it has no name yet, so building a second map leaves it as it is.
        if (Layers::layerToName(kStreetLightLayer).empty()) Layers::setName(kStreetLightLayer, "StreetLight");
        for (const MapLamp& l : layout.lamps) {
            // The empty swatch gives the post its kit colour.
            prop({"lamp_post", l.at, l.yaw, {}});
            // The light is a separate object under the world, not a child of the post, so hiding
            // its layer turns off the light and leaves the post in view.
            GameObject& lamp = engine.createObject("StreetLight", &world.transform());
            lamp.setLayer(kStreetLightLayer);
            // The offset is turned by the lamp's yaw so that the light hangs just under the head,
            // which lampPieces in the kit draws at height 5.58 and 1.35 out. Change both together.
            lamp.transform().setPosition(l.at + Quaternion::euler(0, l.yaw, 0) * Vector3{0, 5.3f, 1.35f});
            Light& light = lamp.addComponent<Light>(Light::Kind::Point);
            light.color = layout.lampColor;
            light.intensity = layout.lampIntensity;
            light.range = layout.lampRange;
        }
    }

    void extraCoverAreas() {
        for (const MapArea& a : layout.coverAreas) {
            GameObject& area = object("CoverArea");
            area.transform().setPosition(a.centre);
            // The size is used as the layout gives it, without the margin that props and blocks
            // receive.
            area.addComponent<NavAreaVolume>("cover", a.size);
        }
    }

    void sun() {
        // Created without a parent, beside "Environment" and not below it, so hiding or removing
        // the returned world does not touch the sun.
        GameObject& sun = engine.createObject("Sun");
        sun.transform().setRotation(Quaternion::euler(layout.sun.pitch, layout.sun.yaw, 0));
        Light& light = sun.addComponent<Light>(Light::Kind::Directional);
        light.intensity = layout.sun.intensity;
        light.color = layout.sun.color;
    }
};

}  // namespace

// The order of the swatch calls sets who wins: kit colours first, then the map's own in their
// place, then the shared ones last, so a map that lists "skin" or "gun" does not change them.
std::shared_ptr<Palette> makeMapPalette(const MapLayout& layout) {
    auto palette = std::make_shared<Palette>();
    palette->skyZenith = layout.skyZenith;
    palette->skyHorizon = layout.skyHorizon;
    palette->ambientSky = layout.ambientSky;
    palette->ambientGround = layout.ambientGround;
    palette->fogStart = layout.fogStart;
    palette->fogEnd = layout.fogEnd;
    for (const auto& [name, colour] : kitSwatches()) palette->setSwatch(name, colour);
    // Set apart from the kit list because it needs a second colour, and that list holds one per
    // name.
    palette->setSwatch("lamp", Rgba::hex(0xFFE2A0), Rgba::hex(0xFFD27A));
    for (const auto& [name, colours] : layout.swatches) palette->setSwatch(name, colours.first, colours.second);
    // Shared by every map: the soldiers, guns and pickups.
    palette->setSwatch("skin", Rgba::hex(0xD9A47E));
    palette->setSwatch("gear", Rgba::hex(0x2F3338));
    palette->setSwatch("gun", Rgba::hex(0x23262A));
    palette->setSwatch("soldier", Rgba::hex(0x4E6B3A));
    palette->setSwatch("enemy", Rgba::hex(0x7A2E2A));
    palette->setSwatch("health_back", Rgba::hex(0x1A1C1E));
    palette->setSwatch("health_fill", Rgba::hex(0xD23B2E), Rgba::hex(0x6A1410));
    palette->setSwatch("medkit", Rgba::hex(0xE8ECEF));
    return palette;
}

GameObject& buildMapWorld(Engine& engine, const MapLayout& layout, Palette& palette) {
    GameObject& world = engine.createObject("Environment");
    // The builder keeps a plain reference to the palette and is gone on return; the order of the
    // calls below also fixes the numbers in the object names.
    WorldBuilder b{engine, layout, palette, world};
    b.ground();
    b.blocks();
    for (const MapProp& p : layout.props) b.prop(p);
    b.slides();
    b.ladders();
    b.lamps();
    b.extraCoverAreas();
    b.sun();
    return world;
}

}  // namespace sl
