#include "content/levels/LevelScene.h"

#include "content/levels/Characters.h"
#include "content/levels/Ladders.h"
#include "content/levels/Explosives.h"
#include "content/levels/LevelMaps.h"
#include "content/levels/LevelUi.h"
#include "content/levels/CameraRigBuilder.h"
#include "content/levels/TouchControls.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/Primitives.h"
#include "engine/render/Render.h"
#include "game/camera/CameraRig.h"
#include "game/combat/ObjectPolling.h"
#include "game/level/AIMng.h"
#include "game/level/GameManager.h"
#include "game/level/OnPosAttack.h"
#include "game/level/DialogCanvas.h"
#include "game/level/UIControl.h"
#include "game/level/UI_Input.h"
#include "game/profile/GameCatalog.h"

namespace sl {
namespace {

std::shared_ptr<Palette> makePalette(const MapLayout& layout) {
    auto palette = std::make_shared<Palette>();
    palette->skyZenith = layout.skyZenith;
    palette->skyHorizon = layout.skyHorizon;
    palette->ambientSky = layout.ambientSky;
    palette->ambientGround = layout.ambientGround;
    for (const auto& [name, colour] : layout.swatches) palette->setSwatch(name, colour);
    // Shared by every map: the soldiers, guns and pickups.
    palette->setSwatch("skin", Rgba::hex(0xD9A47E));
    palette->setSwatch("gear", Rgba::hex(0x2F3338));
    palette->setSwatch("gun", Rgba::hex(0x23262A));
    palette->setSwatch("soldier", Rgba::hex(0x4E6B3A));
    palette->setSwatch("enemy", Rgba::hex(0x7A2E2A));
    palette->setSwatch("health_back", Rgba::hex(0x1A1C1E));
    palette->setSwatch("health_fill", Rgba::hex(0xD23B2E), Rgba::hex(0x6A1410));
    palette->setSwatch("medkit", Rgba::hex(0xE8ECEF));
    if (!palette->hasSwatch("stripe")) palette->setSwatch("stripe", Rgba::hex(0xC8302B));
    palette->setSwatch("lamp", Rgba::hex(0xFFE2A0), Rgba::hex(0xFFD27A));
    return palette;
}

void buildGeometry(Engine& engine, const MapLayout& layout, Palette& palette) {
    GameObject& world = engine.createObject("Environment");
    GameObject& ground = engine.createObject("Ground", &world.transform());
    ground.setTag(kGroundTag);
    ground.transform().setPosition({0, -0.5f, 0});
    const Vector3 groundSize{layout.groundSize.x, 1, layout.groundSize.y};
    ground.addComponent<MeshRenderer>(primitives::box(groundSize), palette.material("ground")).setStatic(true);
    auto& groundCollider = ground.addComponent<BoxCollider>(groundSize);
    groundCollider.setLevelGeometry(true);
    groundCollider.setNavigationSource(true);
    int index = 0;
    for (const MapBlock& b : layout.blocks) {
        GameObject& block = engine.createObject((b.cover ? "Cover_" : "Block_") + std::to_string(index++), &world.transform());
        block.transform().setPosition(b.centre);
        block.addComponent<MeshRenderer>(primitives::box(b.size), palette.material(b.swatch)).setStatic(true);
        auto& collider = block.addComponent<BoxCollider>(b.size);
        collider.setLevelGeometry(true);
        collider.setNavigationSource(true);
        if (b.cover) block.setTag("Cover");
        if (b.parkour) block.setTag("Parkour");
    }
    for (const MapLadder& ladder : layout.ladders) buildLadder(engine, world, ladder, palette);
    // Lamps far from the camera are switched off by the camera (the "StreetLight" layer).
    constexpr int kStreetLightLayer = 8;
    if (Layers::layerToName(kStreetLightLayer).empty()) Layers::setName(kStreetLightLayer, "StreetLight");
    for (const Vector3& at : layout.lamps) {
        GameObject& lamp = engine.createObject("StreetLight", &world.transform());
        lamp.setLayer(kStreetLightLayer);
        lamp.transform().setPosition(at);
        lamp.addComponent<MeshRenderer>(primitives::sphere(0.25f), palette.material("lamp"));
        Light& light = lamp.addComponent<Light>(Light::Kind::Point);
        light.color = Rgba::hex(0xFFD9A0);
        light.range = 14;
        GameObject& post = engine.createObject("Post", &lamp.transform());
        post.transform().setLocalPosition({0, -2.5f, 0});
        post.addComponent<MeshRenderer>(primitives::cylinder(0.08f, 5.0f), palette.material("gear")).setStatic(true);
    }
    GameObject& sun = engine.createObject("Sun");
    sun.transform().setRotation(Quaternion::euler(50, 35, 0));
    sun.addComponent<Light>(Light::Kind::Directional).intensity = 1.0f;
}

}  // namespace

void buildLevelScene(Engine& engine, const MapLayout& layout) {
    std::shared_ptr<Palette> palette = makePalette(layout);
    if (RenderSystem* renderer = engine.system<RenderSystem>()) renderer->setPalette(*palette);
    buildGeometry(engine, layout, *palette);
    if (layout.sceneName == "Desert") buildBombDropper(engine, layout, palette);

    // Camera.
    const BuiltCameraRig camera = buildCameraRig(engine, layout.starts.front());
    CameraRig& rig = camera.rig;

    // Spawn and start points.
    GameObject& spawnRoot = engine.createObject("SpawnPoints");
    std::vector<Ref<GameObject>> spawnPoints;
    for (std::size_t i = 0; i < layout.spawns.size(); ++i) {
        GameObject& point = engine.createObject("SpawnPoint_" + std::to_string(i), &spawnRoot.transform());
        point.transform().setPosition(layout.spawns[i].position);
        point.addComponent<OnPosAttack>().m_OnPosAttack = layout.spawns[i].attackOnPosition;
        spawnPoints.emplace_back(&point);
    }
    GameObject& startRoot = engine.createObject("StartPoints");
    for (std::size_t i = 0; i < layout.starts.size(); ++i)
        engine.createObject("StartPoint_" + std::to_string(i), &startRoot.transform())
            .transform()
            .setPosition(layout.starts[i]);

    // The pool: enemies, health boxes, blood and one impact per surface.
    GameObject& poolObject = engine.createObject("ObjectPool");
    ObjectPolling& pool = poolObject.addComponent<ObjectPolling>();
    // Two soldiers in three carry a rifle, the rest a pistol; the wave manager takes the oldest free.
    pool.itemsToPool.push_back({8, enemyTemplate(palette, WeaponType::Rifle), "AI", true});
    pool.itemsToPool.push_back({4, enemyTemplate(palette, WeaponType::Pistol), "AI", true});
    pool.itemsToPool.push_back({4, healthBoxTemplate(palette), "HealthBox", true});
    pool.itemsToPool.push_back({10, effectTemplate("Blood"), "Blood", true});
    for (const char* impact :
         {"BrickEffect", "MetalImpact", "WoodImpact", "WaterImpact", "GlassImpactEffect", "DirtImpact", "ConcreteImpact"})
        pool.itemsToPool.push_back({6, effectTemplate(impact), impact, true});

    // The player models: only the one in use is shown, at the first wave.
    const PlayerSceneLinks links{&rig.gameObject(), &camera.camera};
    GameObject& sol1 = createPlayerCharacter(engine, "Character_Sol_1", *palette, "soldier", links);
    GameObject& sol2 = createPlayerCharacter(engine, "Character_Sol_2", *palette, "soldier", links);

    // The level's screens, then the controller and the wave manager.
    LevelUi ui = buildLevelUi(engine);
    buildTouchControls(engine, ui, rig);
    for (GameObject* model : {&sol1, &sol2})
        if (UIControl* readouts = model->getComponent<UIControl>()) wirePlayerReadouts(engine, *readouts);

    GameObject& levelObject = engine.createObject("GameManager");
    AIMng& waves = engine.createObject("AIMng", &levelObject.transform()).addComponent<AIMng>();
    const LevelBalance& balance = GameCatalog::of(engine).levels;
    waves.m_number_Min_AI_In_Wave = balance.minEnemiesInWave;
    waves.m_number_Max_AI_In_Wave = balance.maxEnemiesInWave;
    waves.m_number_AI_Level_Start = balance.enemiesAtLevelStart;
    waves.m_number_Level_Add_AI = balance.levelsPerExtraEnemy;
    waves.m_number_Level_Add_Health = balance.levelsPerExtraHealth;
    waves.m_number_Level_Add_Damage = balance.levelsPerExtraDamage;
    waves.m_number_Reward_One_AI = balance.rewardPerEnemy;
    waves.m_Trans_PointSpawn = spawnPoints;
    GameManager& level = levelObject.addComponent<GameManager>();
    level.m_AIMng = &waves;
    level.m_UI_Input = ui.input;
    level.m_Dialog_Canvas = ui.dialogs;
    level.m_2D_Radar = ui.radar;
    level.m_CameraRig = &rig;
    level.m_targetStartPos = &startRoot;
    level.m_Character_Sol_1 = &sol1;
    level.m_Character_Sol_2 = &sol2;
}

}  // namespace sl
