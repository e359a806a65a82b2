/*
 * Builds the scenery behind the menu and returns handles to the parts the panels switch on and
 * off. buildMenuStage sets the palette, camera and lights, adds the static backdrop, then fills
 * one stand with models for each catalogue gun and another with the two soldier models. Everything
 * on a stand is a child of it, so hiding the stand hides its contents whatever their own active
 * flags say. The soldier looks come from the GameSetting profile, which should exist before this
 * runs.
 */
#include "content/menu/MenuStage.h"

#include "game/profile/GameCatalog.h"
#include "content/menu/MenuModels.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "game/menu/ModelTurntable.h"
#include "game/profile/GameSetting.h"

namespace sl {
namespace {

// Where the previews stand: in the gap the panels leave between the tiles on the left and the
// details on the right, as the menu camera sees it.
const Vector3 kCameraPosition{0, 1.3f, -3.6f};
// The aim drops 0.3 over a distance of 3.6, so the camera looks down by about 5 degrees.
const Vector3 kCameraTarget{0, 1.0f, 0};
// The gun stand is 2.7 units in front of the camera along z and the soldier stand 3.7, so the
// smaller gun models still look large.
const Vector3 kGunStand{0.15f, 0, -0.9f};
const Vector3 kSoliderStand{0.05f, 0, 0.1f};

Palette menuPalette() {
    Palette p;
    p.skyZenith = Rgba::hex(0x1B2A44);
    p.skyHorizon = Rgba::hex(0x5B6F8F);
    p.ambientSky = Rgba::hex(0x8EA4C4);
    p.ambientGround = Rgba::hex(0x4A4038);
    // Fog begins beyond the backdrop: the back wall is about 7 units from the camera, well short
    // of 12.
    p.fogStart = 12;
    p.fogEnd = 40;
    return p;
}

void staticBox(Engine& engine, const char* name, const Vector3& size, const Vector3& position,
               std::shared_ptr<const Material> material, float yaw = 0) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles({0, yaw, 0});
    MeshRenderer& r = o.addComponent<MeshRenderer>(primitives::box(size), std::move(material));
    r.setStatic(true);
}

// Positions are box centres, with the floor at height 0. The second crate shows the sum: the first
// is 1 high and centred at 0.5, so its top is at 1.0, and a 0.8 crate resting on it is centred at
// 1.0 + 0.4 = 1.4.
void buildBackdrop(Engine& engine) {
    auto floor = Material::make("Menu_Floor", Rgba::hex(0x3A3F47));
    auto wall = Material::make("Menu_Wall", Rgba::hex(0x2A3240));
    auto crate = Material::make("Menu_Crate", Rgba::hex(0x6B5433));
    auto stripe = Material::make("Menu_Stripe", Rgba::hex(0x8C7428));
    GameObject& ground = engine.createObject("Menu_Floor");
    ground.addComponent<MeshRenderer>(primitives::plane({30, 30}, 6), floor).setStatic(true);
    staticBox(engine, "Menu_BackWall", {16, 6, 0.4f}, {0, 3, 3.5f}, wall);
    // The wall's front face is at 3.5 - 0.2 = 3.3; the stripe spans 3.255 to 3.305, so it sinks
    // slightly into the wall and leaves no gap.
    staticBox(engine, "Menu_Stripe", {16, 0.06f, 0.05f}, {0, 2.4f, 3.28f}, stripe);
    staticBox(engine, "Menu_Crate_1", {1, 1, 1}, {-3.2f, 0.5f, 2.2f}, crate, 12);
    staticBox(engine, "Menu_Crate_2", {0.8f, 0.8f, 0.8f}, {-3.0f, 1.4f, 2.3f}, crate, -20);
    staticBox(engine, "Menu_Crate_3", {1, 1, 1}, {3.4f, 0.5f, 2.0f}, crate, -8);
}

}  // namespace

MenuStage buildMenuStage(Engine& engine) {
    // The palette is skipped when the engine has no render system; the stage objects are still
    // created.
    if (RenderSystem* renderer = engine.system<RenderSystem>()) renderer->setPalette(menuPalette());

    GameObject& cameraObject = engine.createObject("Menu_Camera");
    cameraObject.transform().setPosition(kCameraPosition);
    cameraObject.transform().lookAt(kCameraTarget);
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 50;

    GameObject& sun = engine.createObject("Menu_Sun");
    sun.transform().setEulerAngles({45, 30, 0});
    Light& light = sun.addComponent<Light>(Light::Kind::Directional);
    light.intensity = 0.8f;
    GameObject& lamp = engine.createObject("Menu_Lamp");
    lamp.transform().setPosition({-1.5f, 2.5f, -2.2f});
    Light& fill = lamp.addComponent<Light>(Light::Kind::Point);
    fill.color = Rgba::hex(0xFFD9A0);
    fill.range = 6;
    buildBackdrop(engine);

    MenuStage stage;
    auto plinthLook = Material::make("Menu_Plinth", Rgba::hex(0x4A5566));

    GameObject& guns = engine.createObject("Gun_Stage");
    guns.transform().setPosition(kGunStand);
    // The plinth is 0.7 high and centred at 0.35, so its top is at 0.7. The magazines at 0.72 sit
    // just above that, and the gun floats higher at 1.05. Change the height and these offsets must
    // follow.
    GameObject& plinth = engine.createObject("Gun_Plinth", &guns.transform());
    plinth.transform().setLocalPosition({0, 0.35f, 0});
    plinth.addComponent<MeshRenderer>(primitives::cylinder(0.3f, 0.7f, 16), plinthLook);
    for (const CatalogGun& gun : GameCatalog::of(engine).guns) {
        GameObject& model = engine.createObject("Gun_" + gun.name, &guns.transform());
        model.transform().setLocalPosition({0, 1.05f, 0});
        model.addComponent<ModelTurntable>();
        buildGunModel(model, gun);
        model.setActive(false);
        GameObject& magazines = engine.createObject("Magazines_" + gun.name, &guns.transform());
        magazines.transform().setLocalPosition({0, 0.72f, -0.16f});
        buildMagazines(magazines, gun);
        // Both models of a gun start hidden on their own, so showing the stand reveals no gun
        // until one is activated.
        magazines.setActive(false);
        stage.guns.push_back({gun.name, &model, &magazines});
    }
    guns.setActive(false);

    GameObject& soldiers = engine.createObject("Solider_Stage");
    soldiers.transform().setPosition(kSoliderStand);
    GameObject& disc = engine.createObject("Solider_Plinth", &soldiers.transform());
    disc.transform().setLocalPosition({0, 0.04f, 0});
    disc.addComponent<MeshRenderer>(primitives::cylinder(0.6f, 0.08f, 24), plinthLook);
    GameObject& parent = engine.createObject("Solider_Parent", &soldiers.transform());
    parent.transform().setLocalPosition({0, 0.08f, 0});
    parent.transform().setLocalEulerAngles({0, 180, 0});  // facing the camera
    parent.addComponent<ModelTurntable>().m_Degrees_Per_Second = 15;
    GameObject& recruit = engine.createObject("Sol_1", &parent.transform());
    buildRecruitModel(recruit);
    GameObject& shared = engine.createObject("Sol_2", &parent.transform());
    // The menu puts the previewed soldier's look on it (the profile holds the looks); it starts in
    // the first one of the catalogue.
    GameSetting* profile = GameSetting::Instance.get();
    std::shared_ptr<const Material> look;
    // Keeps the first look the profile returns, in catalogue order, and asks no further. Without a
    // profile, or when no soldier has a look, the plain grey material below is used.
    for (const CatalogSolider& soldier : GameCatalog::of(engine).soldiers)
        if (profile && !look) look = profile->Solider_Look(soldier.name);
    buildSharedSoliderModel(shared, look ? look : Material::make("Soldier_Plain", Rgba::hex(0x8A8F96)));
    // Only "Sol_2" is hidden here; "Sol_1" stays active and is the one seen when the stand is
    // first shown.
    shared.setActive(false);
    soldiers.setActive(false);
    stage.soliderStage = &soldiers;
    stage.soliderParent = &parent;
    stage.gunStage = &guns;
    return stage;
}

}  // namespace sl
