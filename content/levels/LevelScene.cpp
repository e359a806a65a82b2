/*
 * Turns a map layout into a playable level by creating its objects in the engine and linking them
 * by pointer. The order follows what each step needs: the palette before the world and the
 * templates, the camera rig before the player models, the screens before the touch controls and
 * readouts that attach to them. The level controller is filled last, because its fields point at
 * what the earlier steps made.
 */
#include "content/levels/LevelScene.h"

#include "content/levels/Characters.h"
#include "content/levels/Explosives.h"
#include "content/levels/LevelMaps.h"
#include "content/levels/LevelUi.h"
#include "content/levels/CameraRigBuilder.h"
#include "content/levels/MapBuilder.h"
#include "content/levels/TouchControls.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Palette.h"
#include "engine/render/Render.h"
#include "engine/ui/Radar.h"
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

// `layout.starts` must hold at least one point, because the camera is built at `front()`. The
// layout loader adds one at the centre when the file has none; a layout filled in by hand has to
// do the same.
void buildLevelScene(Engine& engine, const MapLayout& layout) {
    // Held by shared pointer because the bomb dropper and the pool's templates are handed the
    // pointer itself, while the world and the player models get a plain reference.
    std::shared_ptr<Palette> palette = makeMapPalette(layout);
    if (RenderSystem* renderer = engine.system<RenderSystem>()) renderer->setPalette(*palette);
    buildMapWorld(engine, layout, *palette);
    if (layout.hasBombArea) buildBombDropper(engine, layout, palette);

    // Camera.
    const BuiltCameraRig camera = buildCameraRig(engine, layout.starts.front());
    CameraRig& rig = camera.rig;
    const Quaternion startFacing = Quaternion::euler(0, layout.startYaw, 0);
    rig.setLookAngles(layout.startYaw, 0);  // looking the way the player faces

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
            .setPositionAndRotation(layout.starts[i], startFacing);

    // The pool: enemies, health boxes, blood and one impact per surface.
    GameObject& poolObject = engine.createObject("ObjectPool");
    ObjectPolling& pool = poolObject.addComponent<ObjectPolling>();
    // Two soldiers in three carry a rifle, the rest a pistol; the wave manager takes the oldest free.
    pool.itemsToPool.push_back({8, enemyTemplate(palette, WeaponType::Rifle), "AI", true});
    // Both soldier entries use the name "AI", so 8 rifles and 4 pistols make 12 enemies under one
    // name.
    pool.itemsToPool.push_back({4, enemyTemplate(palette, WeaponType::Pistol), "AI", true});
    pool.itemsToPool.push_back({4, healthBoxTemplate(palette), "HealthBox", true});
    pool.itemsToPool.push_back({10, effectTemplate("Blood"), "Blood", true});
    // Each string serves twice, as the effect to build and as the name it is pooled under. The
    // seven names cover the seven values of MapSurface.
    for (const char* impact :
         {"BrickEffect", "MetalImpact", "WoodImpact", "WaterImpact", "GlassImpactEffect", "DirtImpact", "ConcreteImpact"})
        pool.itemsToPool.push_back({6, effectTemplate(impact), impact, true});

    // The player models: only the one in use is shown, at the first wave.
    const PlayerSceneLinks links{&rig.gameObject(), &camera.camera};
    GameObject& sol1 = createPlayerCharacter(engine, "Character_Sol_1", *palette, "soldier", links);
    GameObject& sol2 = createPlayerCharacter(engine, "Character_Sol_2", *palette, "soldier", links);
    for (GameObject* model : {&sol1, &sol2}) model->transform().setRotation(startFacing);  // toward the fight

    // The level's screens, then the controller and the wave manager.
    LevelUi ui = buildLevelUi(engine);
    // Replaces the 45 that buildHud sets with this map's own scale.
    if (Radar* radar = ui.radar ? ui.radar->getComponent<Radar>() : nullptr) radar->range = layout.radarRange;
    buildTouchControls(engine, ui, rig);
    // Both models are wired to the same widgets, since either may be the one in use. This has to
    // follow buildLevelUi, because the widgets are looked up by name in the finished screen.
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
    // The parent object is passed rather than a list: the start points are its children, in layout
    // order.
    level.m_targetStartPos = &startRoot;
    level.m_Character_Sol_1 = &sol1;
    level.m_Character_Sol_2 = &sol2;
}

}  // namespace sl
