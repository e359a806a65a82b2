/*
 * Assembles the whole tutorial level in code: palette, walled yard, gate, camera rig, player,
 * level screen, touch controls, one enemy, the marked spot and the guide's panels. The objects the
 * lesson needs are handed to one GuideGameScene component, and the panels' NEXT buttons call back
 * into it. The spot, the enemy, both prompts, the closing panel and every guide panel after the
 * first start inactive. Order matters: the rig comes before the player that links to it, the level
 * screen before the controls wired to it, and the guide after the player and enemy it refers to.
 */
#include "content/levels/TutorialScene.h"

#include "content/levels/CameraRigBuilder.h"
#include "content/levels/Characters.h"
#include "content/levels/Explosives.h"
#include "content/levels/LevelUi.h"
#include "content/levels/TouchControls.h"
#include "content/levels/TutorialTexts.h"
#include "content/rig/GameAnimators.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/Primitives.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiFactory.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/camera/CameraRig.h"
#include "game/combat/Health.h"
#include "game/level/BoxGuideCheck.h"
#include "game/level/CombatLevelOpen.h"
#include "game/level/DisableObject.h"
#include "game/level/GuideGameScene.h"
#include "game/level/SceneLoadingMng.h"
#include "game/level/UIControl.h"
#include "game/menu/CanvasFit.h"

namespace sl {
namespace {

// The yard, along +z: the start, then the gateway with the marked spot, then the enemy's yard.
const Vector3 kStart{0, 0, -14};
const Vector3 kSpot{0, 0, -2};
const Vector3 kGate{0, 0, 0};
// Seen from the marked spot at z -2, the line to the enemy crosses the gate wall's plane at x 1,
// in the opening. From the start at z -14 it crosses at about x 3.8, where the east piece of the
// wall stands. Moving any of these points changes what the player can see.
const Vector3 kEnemy{7, 0, 12};  // off to the side: the player must turn to see him through the gateway

const UiColor kGuidePanel = UiColor::bytes(14, 20, 28, 225);
const UiColor kGuideAccent = UiColor::bytes(255, 184, 56);
const UiColor kGuideText = UiColor::bytes(240, 242, 245);
const UiColor kGuideMuted = UiColor::bytes(170, 180, 190);
const UiColor kGuideGood = UiColor::bytes(86, 196, 112);

// Swatches are looked up by name, here and in the character builders, so renaming one means
// changing its users too. The palette is shared because the enemy template is given the shared
// pointer itself.
std::shared_ptr<Palette> tutorialPalette() {
    auto p = std::make_shared<Palette>();
    p->skyZenith = Rgba::hex(0x5B7FA6);
    p->skyHorizon = Rgba::hex(0xC9D6E2);
    p->ambientSky = Rgba::hex(0x8FA3B8);
    p->ambientGround = Rgba::hex(0x5A5248);
    p->setSwatch("ground", Rgba::hex(0x8A8172));
    p->setSwatch("wall", Rgba::hex(0x9C8B74));
    p->setSwatch("gate", Rgba::hex(0x4F5A63));
    p->setSwatch("marker", Rgba::hex(0xFFC446), Rgba::hex(0xFFB020));
    p->setSwatch("skin", Rgba::hex(0xD9A47E));
    p->setSwatch("gear", Rgba::hex(0x2F3338));
    p->setSwatch("gun", Rgba::hex(0x23262A));
    p->setSwatch("soldier", Rgba::hex(0x4E6B3A));
    p->setSwatch("enemy", Rgba::hex(0x7A2E2A));
    return p;
}

// Makes a solid whose drawn box and collider have the same size, so what is seen is what blocks.
// It is marked static and feeds the navigation mesh, so it suits only things that stay where they
// are put.
GameObject& block(Engine& engine, Transform& parent, const char* name, Vector3 centre, Vector3 size, Palette& palette,
                  const char* swatch) {
    GameObject& o = engine.createObject(name, &parent);
    o.transform().setPosition(centre);
    o.addComponent<MeshRenderer>(primitives::box(size), palette.material(swatch)).setStatic(true);
    o.addComponent<BoxCollider>(size).setNavigationSource(true);
    return o;
}

void buildYard(Engine& engine, Palette& palette) {
    GameObject& world = engine.createObject("Environment");
    Transform& w = world.transform();
    // The slab is 1 m thick and centred at y -0.5, which puts its top at y 0, the height used for
    // the start, the spot and the enemy.
    GameObject& ground = block(engine, w, "Ground", {0, -0.5f, 0}, {24, 1, 44}, palette, "ground");
    ground.setTag(kGroundTag);
    // The ground reaches x -12, and this wall, 1 m thick and centred at -12.5, begins exactly
    // there.
    block(engine, w, "Wall_West", {-12.5f, 1.5f, 0}, {1, 3, 44}, palette, "wall");
    block(engine, w, "Wall_East", {12.5f, 1.5f, 0}, {1, 3, 44}, palette, "wall");
    // 26 m wide rather than the ground's 24, so that it also covers the ends of the two side walls
    // and closes the corners.
    block(engine, w, "Wall_South", {0, 1.5f, -22.5f}, {26, 3, 1}, palette, "wall");
    block(engine, w, "Wall_North", {0, 1.5f, 22.5f}, {26, 3, 1}, palette, "wall");
    // The wall across the yard, with a gateway of 3 m in the middle.
    block(engine, w, "Wall_Cross_West", {-7.25f, 1.5f, kGate.z}, {9.5f, 3, 0.6f}, palette, "wall");
    block(engine, w, "Wall_Cross_East", {7.25f, 1.5f, kGate.z}, {9.5f, 3, 0.6f}, palette, "wall");
    block(engine, w, "Cover_Crate", {3, 0.5f, 6}, {1.6f, 1, 1}, palette, "wall").setTag("Cover");

    GameObject& sun = engine.createObject("Sun");
    // A directional light has no place, only a direction, so just the rotation is set.
    sun.transform().setRotation(Quaternion::euler(50, 35, 0));
    sun.addComponent<Light>(Light::Kind::Directional).intensity = 1.0f;
}

// The gate: a hinged leaf "Door" under the animated gate object, and the volume in the gateway
// where the player opens it.
void buildGate(Engine& engine, Palette& palette) {
    GameObject& gate = engine.createObject("Gate");
    gate.transform().setPosition(kGate + Vector3{-1.5f, 0, 0});  // the hinge, at the west post
    // Door sits at the gate's origin, on the hinge line, so turning it swings the leaf about its
    // edge and not about its middle.
    GameObject& door = engine.createObject("Door", &gate.transform());
    GameObject& leaf = engine.createObject("Leaf", &door.transform());
    // Half the leaf's width and height. With the hinge at x -1.5, the leaf spans x -1.5 to 1.5 and
    // its lower edge rests on the ground.
    leaf.transform().setLocalPosition({1.5f, 1.2f, 0});
    leaf.addComponent<MeshRenderer>(primitives::box({3, 2.4f, 0.12f}), palette.material("gate"));
    CombatLevelOpen& opener = gate.addComponent<CombatLevelOpen>();
    // Without an animation system the gate is still built, but it gets no animator and the opener
    // is given none.
    if (AnimationSystem* animation = engine.system<AnimationSystem>()) {
        addGameClips(*animation);
        Animator& anim = gate.addComponent<Animator>();
        // The clip may turn the door but must not move the gate object itself, which also carries
        // the trigger box.
        anim.applyRootMotion = false;
        anim.setController(animation->loadController(animatorFile(engine, "gate")));
        opener.GateAnim = &anim;
    }
    // The volume spans the gateway and the marked spot in front of it.
    gate.addComponent<BoxCollider>(Vector3{3, 3, 7}, Vector3{1.5f, 1.5f, -1.5f}).setTrigger(true);
}

// The marked spot: a glowing ring on the ground and a pillar of light, with the volume that
// notices the player.
GameObject& buildSpot(Engine& engine, Palette& palette) {
    GameObject& spot = engine.createObject("PointMove");
    spot.transform().setPosition(kSpot);
    GameObject& ring = engine.createObject("Ring", &spot.transform());
    // Raised by half its 0.04 height, so the ring rests on the ground with its top just above the
    // surface and not level with it.
    ring.transform().setLocalPosition({0, 0.02f, 0});
    ring.addComponent<MeshRenderer>(primitives::cylinder(0.9f, 0.04f, 20), palette.material("marker"));
    GameObject& pillar = engine.createObject("Pillar", &spot.transform());
    pillar.transform().setLocalPosition({0, 1.5f, 0});
    pillar.addComponent<MeshRenderer>(primitives::cylinder(0.12f, 3.0f, 8), palette.material("marker"));
    GameObject& check = engine.createObject("Check", &spot.transform());
    // The box is 2 m tall and raised by 1, so it stands on the ground. It reaches 0.8 m to each
    // side of the spot, from z -2.8 to -1.2, and as a trigger it does not block the player.
    check.addComponent<BoxCollider>(Vector3{1.6f, 2, 1.6f}, Vector3{0, 1, 0}).setTrigger(true);
    // Placed on the same object as the trigger box, apart from the ring and the pillar.
    check.addComponent<BoxGuideCheck>();
    Light& glow = spot.addComponent<Light>(Light::Kind::Point);
    glow.color = Rgba::hex(0xFFC446);
    glow.range = 5;
    // Hides the ring, pillar, light and trigger together, so the spot can neither be seen nor
    // reached until it is switched on.
    spot.setActive(false);
    return spot;
}

Text& uiText(GameObject& parent, std::string name, const RectSpec& place, std::string text, float size, UiColor colour,
             TextAlignment align = TextAlignment::MiddleCenter) {
    Text& t = createText(parent, std::move(name), place, std::move(text), size, align);
    t.color = colour;
    return t;
}

// A prompt along the top of the screen, with a short flash above it each time it appears.
GameObject& prompt(GameObject& canvas, const char* name, const TutorialPrompt& words, const char* flash) {
    Image& back =
        createImage(canvas, name, RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -96}, {760, 96}}, kGuidePanel);
    GameObject& o = back.gameObject();
    uiText(o, "Text", RectSpec::fill(16, 8, 16, 8), words.forThisDevice(), 24, kGuideText);
    // Anchored to the panel's lower edge with its pivot at the top, so the flash hangs 6 units
    // under the panel, 40 tall and as wide as the panel. DisableObject goes on the flash alone,
    // not on the prompt.
    Text& f = uiText(o, "Flash", RectSpec{{0, 0}, {1, 0}, {0.5f, 1}, {0, -6}, {0, 40}}, flash, 26, kGuideGood);
    f.fontStyle = FontStyle::Bold;
    f.gameObject().addComponent<DisableObject>();
    o.setActive(false);
    return o;
}

void buildGuideUi(Engine& engine, GuideGameScene& guide) {
    Canvas& canvas = createCanvas(engine, "TutorialCanvas");
    canvas.sortOrder = 10;  // over the level screen, under its dialogs
    GameObject& root = canvas.gameObject();
    root.addComponent<CanvasFit>();
    // The button callbacks keep this reference and check it on each click, so a click after the
    // guide is gone does nothing.
    Ref<GuideGameScene> g = &guide;

    const std::vector<TutorialPanel>& panels = tutorialPanels();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const TutorialPanel& p = panels[i];
        Image& back = createImage(root, "Guide_" + std::to_string(i + 1),
                                  RectSpec::at({0.5f, 0.5f}, {0, 40}, {720, 360}), kGuidePanel);
        GameObject& o = back.gameObject();
        // A negative width on a stretched rectangle is a margin. Here -48 leaves 24 units on each
        // side, so the line is 672 wide in the 720 panel.
        uiText(o, "Step", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-48, 30}},
               "STEP " + std::to_string(i + 1) + " OF " + std::to_string(panels.size()), 18, kGuideMuted,
               TextAlignment::MiddleLeft);
        uiText(o, "Title", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-48, 44}}, p.title, 34, kGuideAccent,
               TextAlignment::MiddleLeft)
            .fontStyle = FontStyle::Bold;
        // The body is 360 - 200 = 160 tall and sits 14 below the middle, from 86 to 246 above the
        // panel's foot. That clears the button, which ends at 80, and the title, which stops 94
        // below the top.
        uiText(o, "Body", RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -14}, {-48, -200}}, p.words.forThisDevice(), 23,
               kGuideText, TextAlignment::UpperLeft);
        Button& next = createButton(o, "Button_Next", RectSpec{{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {180, 60}}, "NEXT",
                                    kGuideAccent);
        next.onClick.add([g] {
            if (GuideGameScene* s = g.get()) s->Func_Click_Next();
        });
        // Only the first panel is visible at the start.
        o.setActive(i == 0);
        // The list keeps the order of tutorialPanels(), the same order as the step numbers.
        guide.m_List_UiGuide.emplace_back(&o);
    }
    guide.m_UI_Drag = &prompt(root, "UI_Drag", dragPrompt(), "MARKER REACHED");
    guide.m_UI_KillHim = &prompt(root, "UI_KillHim", killPrompt(), "ENEMY IN SIGHT");

    Image& done = createImage(root, "UI_Complete", RectSpec::at({0.5f, 0.5f}, {0, 0}, {640, 260}), kGuidePanel);
    GameObject& d = done.gameObject();
    uiText(d, "Title", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-48, 60}}, "TRAINING COMPLETE", 40, kGuideAccent)
        .fontStyle = FontStyle::Bold;
    // The bottom margin of 100 is larger than the others and lifts the two lines toward the title.
    uiText(d, "Body", RectSpec::fill(24, 24, 24, 100), "You are ready for the front.\nBack to base in a moment...", 24,
           kGuideText);
    d.setActive(false);
    guide.m_UI_Complete = &d;
}

}  // namespace

void buildTutorialScene(Engine& engine) {
    std::shared_ptr<Palette> palette = tutorialPalette();
    // The scene is still built when there is no renderer; only this step is skipped.
    if (RenderSystem* renderer = engine.system<RenderSystem>()) renderer->setPalette(*palette);
    buildYard(engine, *palette);
    buildGate(engine, *palette);

    GameObject& start = engine.createObject("StartPoint");
    start.transform().setPosition(kStart);

    // The level's camera rig; the player, on the level screen with the touch controls as in a level.
    const BuiltCameraRig camera = buildCameraRig(engine, kStart);
    CameraRig& rig = camera.rig;
    GameObject& player = createPlayerCharacter(engine, "Character_Sol_1", *palette, "soldier",
                                               PlayerSceneLinks{&rig.gameObject(), &camera.camera});
    player.transform().setPosition(kStart);
    LevelUi ui = buildLevelUi(engine);
    // Wired after the level screen exists, since the readouts live on it.
    if (UIControl* readouts = player.getComponent<UIControl>()) wirePlayerReadouts(engine, *readouts);
    // Dereferenced without a check, so the player character must come with a Health component.
    Health& health = *player.getComponent<Health>();
    health.RespawnLocation = &start;
    // Switched on only now, so that whatever runs on activation finds the position, the readouts
    // and the respawn point already set.
    player.setActive(true);

    rig.target = &player;
    buildTouchControls(engine, ui, rig);

    // The enemy waits in the yard beyond the gate, hidden until the spot is reached.
    GameObject& enemy = enemyTemplate(palette).instantiate(engine, kEnemy, Quaternion::euler(0, 180, 0));
    enemy.setName("Enemy");
    // The enemy is handed its target here, while it is still being set up.
    if (ZarnAI_Brain* brain = enemy.getComponent<ZarnAI_Brain>()) brain->Target = &player;
    // Kept inactive with its target already set, so switching the object on is enough to bring it
    // into play.
    enemy.setActive(false);

    GameObject& guideObject = engine.createObject("GuideGameScene");
    GuideGameScene& guide = guideObject.addComponent<GuideGameScene>();
    guide.m_Player = &player;
    guide.m_Object_PointMove = &buildSpot(engine, *palette);
    guide.m_Object_Ai = &enemy;
    // The loading screen is optional. Without it the guide is given no scene loader.
    if (ui.loading) guide.m_SceneLoadingMng = ui.loading->getComponent<SceneLoadingMng>();
    // Comes last because it fills the guide's own fields: the panel list, the two prompts and the
    // closing panel.
    buildGuideUi(engine, guide);
}

}  // namespace sl
