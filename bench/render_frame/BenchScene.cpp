/*
 * Fills an Engine with a repeatable yard: static props, walking soldiers, particle effects, a
 * camera and a sun. buildScene drives it all: a Builder places the props and counts them,
 * makeSoldier assembles each figure from bones and pieces, and small components then animate the
 * result from the engine's clock. The prop layout draws on one seeded generator shared by the
 * Builder's methods, so the order of the calls, and of the rolls inside them, decides where things
 * stand. Soldiers come before the gunfire and the camera, which hold references to them.
 */
#include "BenchScene.h"

#include "content/effects/ParticleEffects.h"

#include <cmath>
#include <vector>

using namespace sl;

namespace bench {
namespace {

// The swatch names are the keys that prop and makeSoldier pass to palette.material, so a name
// changed here has to change there too.
Palette makePalette() {
    Palette p;
    p.skyZenith = Rgba::hex(0x4A78BE);
    p.skyHorizon = Rgba::hex(0xD8C9AE);
    p.ambientSky = Rgba::hex(0x7F8DA6);
    p.ambientGround = Rgba::hex(0x5A4C42);
    p.fogStart = 35;
    p.fogEnd = 150;
    p.setSwatch("asphalt", Rgba::hex(0x55575B));
    p.setSwatch("concrete", Rgba::hex(0xA29D92));
    p.setSwatch("brick", Rgba::hex(0xA0563F));
    p.setSwatch("metal", Rgba::hex(0x6E7A83));
    p.setSwatch("rust", Rgba::hex(0x9A5B36));
    p.setSwatch("crate", Rgba::hex(0xB68A52));
    p.setSwatch("container blue", Rgba::hex(0x3D6D8C));
    p.setSwatch("container red", Rgba::hex(0xA4453A));
    p.setSwatch("container green", Rgba::hex(0x5B7A48));
    p.setSwatch("sandbag", Rgba::hex(0xA8996F));
    p.setSwatch("hazard", Rgba::hex(0xD8AE38));
    p.setSwatch("rock", Rgba::hex(0x8C8476));
    p.setSwatch("post", Rgba::hex(0x3B3E42));
    p.setSwatch("bulb", Rgba::hex(0x302820), Rgba::hex(0xFFD89A));
    p.setSwatch("uniform", Rgba::hex(0x4E5F34));
    p.setSwatch("enemy", Rgba::hex(0x7A2E2A));
    p.setSwatch("skin", Rgba::hex(0xC99A78));
    p.setSwatch("gear", Rgba::hex(0x2A2B2D));
    return p;
}

// A small deterministic generator, so every run draws the same yard.
struct Dice {
    std::uint32_t s = 12345;
    float next() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. An added or
        // removed roll shifts all the later ones, and with them the rest of the layout.
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// Holds what the placing methods share: the palette, the dice, the running count of static props
// and one mesh per shape, which props of that shape have in common. It keeps a reference to the
// engine, so it must not outlive it.
struct Builder {
    explicit Builder(Engine& e) : engine(e) {}
    Engine& engine;
    Palette palette = makePalette();
    Dice dice;
    int statics = 0;
    std::shared_ptr<const Mesh> cube = primitives::box();
    std::shared_ptr<const Mesh> barrel = primitives::cylinder(0.5f, 1, 8);
    std::shared_ptr<const Mesh> sandbag = primitives::capsule(0.3f, 1.2f, 6);
    std::shared_ptr<const Mesh> rock = primitives::sphere(0.5f, 6, 4);
    std::shared_ptr<const Mesh> ramp = primitives::ramp();
    std::shared_ptr<const Mesh> ladder = primitives::ladder(5, 0.6f, 0.3f);
    std::shared_ptr<const Mesh> post = primitives::cylinder(0.08f, 1, 6);

    // Creates one object, with the swatch serving as both its name and its material key. Yaw is in
    // degrees. The reference is returned so that a caller can adjust the object afterwards, as the
    // sandbags do with their rotation.
    GameObject& prop(const std::shared_ptr<const Mesh>& mesh, const char* swatch, const Vector3& at,
                     const Vector3& scale, float yaw = 0, bool isStatic = true) {
        GameObject& o = engine.createObject(swatch);
        o.transform().setPosition(at);
        o.transform().setRotation(Quaternion::euler(0, yaw, 0));
        o.transform().setLocalScale(scale);
        auto& r = o.addComponent<MeshRenderer>();
        r.setStatic(isStatic);
        r.setMesh(mesh);
        r.setMaterial(palette.material(swatch));
        if (isStatic) ++statics;
        return o;
    }

    // Ground and apron are planes with shadow casting turned off, so they are made without prop
    // and have to add themselves to statics.
    void ground() {
        GameObject& g = engine.createObject("ground");
        auto& r = g.addComponent<MeshRenderer>(primitives::plane({160, 160}, 32), palette.material("asphalt"));
        r.setStatic(true);
        r.castShadows = false;
        ++statics;
        // A concrete apron down the middle of the yard.
        GameObject& apron = engine.createObject("apron");
        // Raised by 0.01 so that the two planes don't share a depth and flicker where they
        // overlap.
        apron.transform().setPosition({0, 0.01f, 0});
        auto& a = apron.addComponent<MeshRenderer>(primitives::plane({14, 120}, 8), palette.material("concrete"));
        a.setStatic(true);
        a.castShadows = false;
        ++statics;
    }

    void walls() {
        // Brick walls round the yard with concrete pillars every 8 units.
        for (int side = 0; side < 4; ++side) {
            // Sides 0 and 1 run along x at z = -60 and 60, sides 2 and 3 along z at x = -60 and
            // 60. For i = 0 the pillar stands at -56 and the panel, centred on -52, reaches to the
            // next pillar at -48.
            for (int i = 0; i < 15; ++i) {
                const float t = -56 + 8.0f * static_cast<float>(i);
                const bool alongX = side < 2;
                const float edge = side % 2 == 0 ? -60.0f : 60.0f;
                const Vector3 at = alongX ? Vector3{t + 4, 2.5f, edge} : Vector3{edge, 2.5f, t + 4};
                prop(cube, "brick", at, alongX ? Vector3{8, 5, 0.6f} : Vector3{0.6f, 5, 8});
                const Vector3 pillar = alongX ? Vector3{t, 3, edge} : Vector3{edge, 3, t};
                prop(cube, "concrete", pillar, {1, 6, 1});
            }
        }
    }

    void containers() {
        const char* colours[] = {"container blue", "container red", "container green", "rust"};
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i < 7; ++i) {
                // Rows 0 to 3 stand at x = -14, 14, -24 and 24, two on either side of the apron.
                const float x = (row % 2 == 0 ? -1.0f : 1.0f) * (14 + 10.0f * static_cast<float>(row / 2));
                // Steps of 13 with a jitter of up to 1 leave nearly 5 units between neighbours,
                // each 6.1 long.
                const float z = -45 + 13.0f * static_cast<float>(i) + dice.range(-1, 1);
                const char* c = colours[(row * 7 + i) % 4];
                prop(cube, c, {x, 1.3f, z}, {2.5f, 2.6f, 6.1f}, dice.range(-4, 4));
                // The second container's centre is one height (2.6) above the first, so it rests
                // on top. Its colour index differs from the lower one's by 2 * row - 1, an odd
                // number, so modulo 4 the two never match.
                if ((i + row) % 3 == 0) prop(cube, colours[(row + i + 1) % 4], {x, 3.9f, z + 0.3f}, {2.5f, 2.6f, 6.1f});
                // The offset of 1.3 puts the ladder just outside the container's half width of
                // 1.25.
                if ((i + row) % 4 == 1) prop(ladder, "metal", {x + 1.3f, 2.5f, z - 2}, {1, 1, 1}, 90);
            }
        }
    }

    // Positions that fall on the apron are skipped, not rolled again, so the loops place fewer
    // crates and barrels than they count to. With the fixed seed the number is still the same in
    // each run.
    void clutter() {
        // Crate stacks, barrels, sandbag lines, rocks and ramps in the lanes between containers.
        for (int i = 0; i < 60; ++i) {
            const float x = dice.range(-50, 50), z = dice.range(-50, 50);
            if (std::fabs(x) < 8) continue;  // keep the apron clear
            const float s = dice.range(0.8f, 1.3f);
            prop(cube, i % 5 == 0 ? "hazard" : "crate", {x, s * 0.5f, z}, {s, s, s}, dice.range(0, 90));
            // The upper crate is 0.9 times as large and rests on the lower: for s = 1 the lower
            // one's top is at 1.0, and the upper one's centre at 1.45 minus its half height of
            // 0.45 is 1.0 as well.
            if (i % 2 == 0) prop(cube, "crate", {x + 0.1f, s * 1.45f, z}, {s * 0.9f, s * 0.9f, s * 0.9f}, dice.range(0, 90));
        }
        for (int i = 0; i < 70; ++i) {
            const float x = dice.range(-52, 52), z = dice.range(-52, 52);
            if (std::fabs(x) < 7.5f) continue;
            prop(barrel, i % 3 == 0 ? "rust" : "metal", {x, 0.6f, z}, {0.7f, 1.2f, 0.7f});
        }
        for (int line = 0; line < 12; ++line) {
            const float x = (line % 2 == 0 ? -5.5f : 5.5f), z = -40 + 7.0f * static_cast<float>(line);
            // Bags lie along the line, two courses high.
            for (int i = 0; i < 5; ++i) {
                // i / 3 is the course and i % 3 the place in it: three bags below, two above. The
                // upper course is shifted by 0.57, about half the spacing of 1.15, so its bags lie
                // across the joints.
                GameObject& bag = prop(sandbag, "sandbag", {x, 0.28f + static_cast<float>(i / 3) * 0.5f,
                                                             z + 1.15f * static_cast<float>(i % 3) + (i / 3) * 0.57f},
                                       {1.1f, 1, 0.7f});
                // Replaces the rotation prop has set, tipping the upright capsule over so that its
                // length runs along z.
                bag.transform().setRotation(Quaternion::euler(90, 0, 0));
            }
        }
        for (int i = 0; i < 30; ++i) {
            const float x = dice.range(-55, 55), z = dice.range(-55, 55);
            const float s = dice.range(0.6f, 2.0f);
            // The half height is 0.35 * s but the centre sits at 0.3 * s, so a rock is sunk into
            // the ground a little, by 0.1 for s = 2.
            prop(rock, "rock", {x, s * 0.3f, z}, {s, s * 0.7f, s}, dice.range(0, 360));
        }
        for (int i = 0; i < 10; ++i) {
            const float z = -36 + 8.0f * static_cast<float>(i);
            prop(ramp, "concrete", {i % 2 == 0 ? -9.5f : 9.5f, 0.5f, z}, {2, 1, 3}, i % 2 == 0 ? 90 : -90);
        }
    }

    // Returns the number of point lights made. Posts, arms and bulbs go through prop and count as
    // static props; the lamp objects don't.
    int streetLights() {
        // Lamp posts both sides of the apron; the renderer lights the 8 nearest to the camera.
        int n = 0;
        for (int i = 0; i < 12; ++i) {
            const float x = i % 2 == 0 ? -7.5f : 7.5f;
            const float z = -50 + 9.0f * static_cast<float>(i);
            prop(post, "post", {x, 2.5f, z}, {1, 5, 1});
            // Factors below 1 on x move the arm and the bulb towards the middle of the yard: from
            // a post at 7.5 to 6.975 and 6.45.
            prop(cube, "post", {x * 0.93f, 5, z}, {1.2f, 0.12f, 0.25f});
            prop(cube, "bulb", {x * 0.86f, 4.9f, z}, {0.45f, 0.12f, 0.3f});
            GameObject& lamp = engine.createObject("lamp");
            // Below the bulb's underside at 4.84, so the light doesn't sit inside the box that
            // stands for the bulb.
            lamp.transform().setPosition({x * 0.86f, 4.5f, z});
            Light& l = lamp.addComponent<Light>(Light::Kind::Point);
            l.color = Rgba::hex(0xFFC98A);
            l.intensity = 0.7f;
            l.range = 9;
            ++n;
        }
        return n;
    }
};

// A stand-in soldier: bones as child objects, low-poly pieces on three body renderers (uniform,
// skin, gear), walking in a loop with swinging limbs.
struct Soldier : Component {
    Ref<GameObject> legs[2], knees[2], arms[2], elbows[2];
    Vector3 centre;
    float radius = 10, speed = 1.4f, phase = 0;

    // Works out the whole pose from the clock instead of adding to the last one, so the walk
    // doesn't depend on the frame rate.
    void onUpdate() override {
        const float t = engine().time().time + phase;
        // Dividing by the radius gives the same walking speed on any circle: at 1.4 units a
        // second, a radius of 4 turns 0.35 radians a second and a radius of 10 turns 0.14.
        const float angle = t * speed / radius;
        const Vector3 pos = centre + Vector3{std::cos(angle), 0, std::sin(angle)} * radius;
        transform().setPosition(pos);
        // The derivative of the position on the circle, so the soldier faces the way it walks.
        transform().setForward({-std::sin(angle), 0, std::cos(angle)});
        const float swing = std::sin(t * 6.0f) * 28.0f;
        for (int s = 0; s < 2; ++s) {
            const float sign = s == 0 ? 1.0f : -1.0f;
            if (legs[s]) legs[s]->transform().setLocalRotation(Quaternion::euler(swing * sign, 0, 0));
            // The knee bends while its leg's angle is negative, up to 28 * 1.2 = 33.6 degrees, and
            // is held straight during the other half of the stride.
            if (knees[s]) knees[s]->transform().setLocalRotation(Quaternion::euler(std::max(0.0f, -swing * sign) * 1.2f, 0, 0));
            // The opposite sign to the leg on the same side gives the counter-swing of a walk; the
            // constant 6 degrees of roll differ in sign between the arms.
            if (arms[s]) arms[s]->transform().setLocalRotation(Quaternion::euler(-swing * sign * 0.7f, 0, sign * 6));
            if (elbows[s]) elbows[s]->transform().setLocalRotation(Quaternion::euler(-25, 0, 0));
        }
    }
};

// Builds the bones as a tree (root, hips, chest, then head and arms, with the legs on the hips)
// and hangs mesh pieces on them. The Soldier component turns the bones and the pieces go along.
// There are three renderers because each is given one material.
GameObject& makeSoldier(Builder& b, const Vector3& centre, float radius, float phase, const char* uniform) {
    Engine& e = b.engine;
    GameObject& root = e.createObject("soldier");
    auto bone = [&](const char* name, GameObject& parent, const Vector3& local) -> GameObject& {
        GameObject& o = e.createObject(name, &parent.transform());
        o.transform().setLocalPosition(local);
        return o;
    };
    GameObject& hips = bone("hips", root, {0, 0.95f, 0});
    GameObject& chest = bone("chest", hips, {0, 0.28f, 0});
    GameObject& head = bone("head", chest, {0, 0.42f, 0});
    // Function statics: made on the first call and shared by the soldiers that follow, so ten
    // soldiers don't mean ten sets of meshes.
    static auto torso = primitives::box({0.42f, 0.5f, 0.26f});
    static auto pelvis = primitives::box({0.36f, 0.22f, 0.24f});
    static auto skull = primitives::sphere(0.14f, 7, 5);
    static auto helmet = primitives::sphere(0.16f, 7, 3);
    static auto upperArm = primitives::capsule(0.065f, 0.34f, 6);
    static auto lowerArm = primitives::capsule(0.055f, 0.32f, 6);
    static auto thigh = primitives::capsule(0.09f, 0.48f, 6);
    static auto shin = primitives::capsule(0.075f, 0.46f, 6);
    static auto boot = primitives::box({0.14f, 0.1f, 0.26f});
    static auto hand = primitives::box({0.08f, 0.1f, 0.08f});
    static auto rifle = primitives::box({0.06f, 0.1f, 0.75f});

    auto& body = root.addComponent<BodyRenderer>();
    body.setMaterial(b.palette.material(uniform));
    auto& skin = root.addComponent<BodyRenderer>();
    skin.setMaterial(b.palette.material("skin"));
    auto& gear = root.addComponent<BodyRenderer>();
    gear.setMaterial(b.palette.material("gear"));
    body.addPiece(hips, pelvis);
    body.addPiece(chest, torso, {0, 0.2f, 0});
    skin.addPiece(head, skull, {0, 0.05f, 0});
    gear.addPiece(head, helmet, {0, 0.1f, 0}, Quaternion::identity(), {1, 0.7f, 1.05f});

    auto* s = &root.addComponent<Soldier>();
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 0.26f : -0.26f;
        GameObject& arm = bone("upper arm", chest, {x, 0.36f, 0});
        GameObject& elbow = bone("lower arm", arm, {0, -0.3f, 0});
        body.addPiece(arm, upperArm, {0, -0.15f, 0});
        body.addPiece(elbow, lowerArm, {0, -0.14f, 0});
        skin.addPiece(elbow, hand, {0, -0.32f, 0});
        // Hips are narrower than shoulders: 0.42 of the arm's 0.26 puts the leg about 0.11 from
        // the middle.
        GameObject& leg = bone("upper leg", hips, {x * 0.42f, -0.08f, 0});
        GameObject& knee = bone("lower leg", leg, {0, -0.44f, 0});
        body.addPiece(leg, thigh, {0, -0.22f, 0});
        body.addPiece(knee, shin, {0, -0.22f, 0});
        gear.addPiece(knee, boot, {0, -0.46f, 0.05f});
        s->legs[side] = &leg;
        s->knees[side] = &knee;
        s->arms[side] = &arm;
        s->elbows[side] = &elbow;
        // Only side 0 carries the rifle, attached to the lower arm so that it swings with it.
        if (side == 0) gear.addPiece(elbow, rifle, {-0.05f, -0.32f, 0.25f});
    }
    s->centre = centre;
    s->radius = radius;
    s->phase = phase;
    return root;
}

// Fires every `period` seconds: replays the muzzle flash and an impact effect.
struct Gunfire : Component {
    Ref<ParticleSystem> flash, impact;
    float period = 0.15f, next = 0;
    void onUpdate() override {
        if (engine().time().time < next) return;
        // Counted from the current time, not from the planned one, so a long frame is followed by
        // one shot and not a burst. With frames of 50 ms, a period of 0.12 gives a shot every 0.15
        // s.
        next = engine().time().time + period;
        if (flash) flash->play();
        if (impact) {
            impact->gameObject().setActive(true);  // pooled: deactivated itself when done
            impact->play();
        }
    }
};

struct Orbit : Component {
    Ref<GameObject> target;
    View view = View::Follow;
    // Soldiers move in onUpdate; following in the late update lets the camera use the position of
    // the same frame instead of trailing behind.
    void onLateUpdate() override {
        const float t = engine().time().time;
        if (view == View::Overview) {
            // 0.05 radians a second, a lap in about 126 seconds.
            const float a = t * 0.05f;
            transform().setPosition({std::cos(a) * 70, 38, std::sin(a) * 70});
            transform().lookAt({0, 0, 0});
            return;
        }
        if (!target) return;
        // Over the shoulder of the followed soldier, looking where it walks.
        const Transform& s = target->transform();
        const Vector3 eye = s.position() - s.forward() * 3.2f + s.right() * 0.7f + Vector3{0, 2.0f, 0};
        transform().setPosition(eye);
        transform().lookAt(s.position() + s.forward() * 6 + Vector3{0, 1.2f, 0});
    }
};

}  // namespace

// The same colours the Builder uses for its materials, for the caller to give to the renderer.
Palette yardPalette() { return makePalette(); }

SceneCounts buildScene(Engine& engine, View view) {
    Builder b(engine);
    SceneCounts counts;
    b.ground();
    b.walls();
    b.containers();
    b.clutter();
    counts.pointLights = b.streetLights();

    GameObject* followed = nullptr;
    std::vector<GameObject*> soldiers;
    for (int i = 0; i < 10; ++i) {
        // Centres zigzag along the apron while the radii cycle through 4, 7 and 10. Soldier 4
        // circles (-2, 0, -6) at radius 7 with phase 8.4; the differing phases keep the figures
        // out of step.
        const Vector3 centre{i % 2 == 0 ? -2.0f : 2.0f, 0, -30 + 6.0f * static_cast<float>(i)};
        GameObject& s = makeSoldier(b, centre, 4 + static_cast<float>(i % 3) * 3, static_cast<float>(i) * 2.1f,
                                    i == 0 ? "uniform" : "enemy");
        if (i == 0) followed = &s;
        soldiers.push_back(&s);
        ++counts.soldiers;
    }
    // Read after the last call that places props, or the lamp posts would be left out of the
    // count.
    counts.staticProps = b.statics;

    // Effects: two fires with smoke, and gunfire with impacts from two soldiers.
    for (const Vector3& at : {Vector3{-20, 0.2f, 8}, Vector3{24, 0.2f, -12}}) {
        GameObject& f = engine.createObject("fire");
        f.transform().setPosition(at);
        f.addComponent<ParticleSystem>(particle_effects::fire());
        GameObject& smoke = engine.createObject("smoke", &f.transform());
        smoke.transform().setLocalPosition({0, 1.2f, 0});
        smoke.addComponent<ParticleSystem>(particle_effects::smoke());
        counts.particleSystems += 2;
    }
    for (int shooter = 0; shooter < 3; ++shooter) {
        // Soldiers 0, 3 and 6 shoot, so the index needs at least seven entries in the list.
        GameObject* o = soldiers[static_cast<std::size_t>(shooter * 3)];
        // A child of the soldier's root and not of the rifle, so the flash follows the walk but
        // not the swing of the arm.
        GameObject& muzzle = engine.createObject("muzzle", &o->transform());
        muzzle.transform().setLocalPosition({0.3f, 1.4f, 0.8f});
        ParticleSettings flashSettings = particle_effects::muzzleFlash();
        flashSettings.stopAction = StopAction::None;  // stays on the gun, replayed each shot
        auto& flash = muzzle.addComponent<ParticleSystem>(flashSettings);
        // Has no parent, so the impact stays in place while the shooter walks on.
        GameObject& hit = engine.createObject("impact");
        hit.transform().setPosition(o->transform().position() + Vector3{0, 1, 8});
        hit.transform().setRotation(Quaternion::euler(0, 180, 0));
        auto& impact = hit.addComponent<ParticleSystem>(shooter % 2 == 0 ? particle_effects::impactSparks()
                                                                        : particle_effects::impactDust());
        auto& gun = o->addComponent<Gunfire>();
        gun.flash = &flash;
        gun.impact = &impact;
        // Periods of 0.12, 0.17 and 0.22 seconds keep the three guns from firing in step.
        gun.period = 0.12f + 0.05f * static_cast<float>(shooter);
        // The laser sight of the first shooter.
        if (shooter == 0) {
            auto& laser = muzzle.addComponent<LineRenderer>();
            laser.startWidth = laser.endWidth = 0.02f;
            laser.startColor = Rgba(1, 0.1f, 0.1f, 0.9f);
            laser.endColor = Rgba(1, 0.1f, 0.1f, 0.6f);
            struct Laser : Component {
                void onLateUpdate() override {
                    // Relies on the LineRenderer added above to the same object. The points are
                    // rewritten in each late update because the muzzle moves; 30 points one unit
                    // apart make a beam 29 units long.
                    auto* line = getComponent<LineRenderer>();
                    line->setPositionCount(30);
                    for (int i = 0; i < 30; ++i)
                        line->setPosition(i, transform().position() + transform().forward() * static_cast<float>(i));
                }
            };
            muzzle.addComponent<Laser>();
        }
        counts.particleSystems += 2;
    }

    GameObject& cam = engine.createObject("camera");
    Camera& camera = cam.addComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 60;
    // Beyond the palette's fog end of 150, so distant things are lost in the fog before they reach
    // the clip plane.
    camera.farClip = 180;
    auto& orbit = cam.addComponent<Orbit>();
    orbit.target = followed;
    orbit.view = view;

    GameObject& sun = engine.createObject("sun");
    // A directional light is defined by its rotation alone, so no position is set.
    sun.transform().setRotation(Quaternion::euler(38, -35, 0));
    Light& l = sun.addComponent<Light>(Light::Kind::Directional);
    l.color = Rgba::hex(0xFFE4BC);
    l.intensity = 1.0f;
    return counts;
}

}  // namespace bench
