/*
 * Sets up the game's services, systems and level in an Engine, then starts a fight that doesn't
 * end by itself. build has to run first, and once; fighting is then polled each frame and returns
 * false until the player and at least one enemy are there. On that frame it prepares both sides,
 * and afterwards it just refills the ammunition. State keeps the services and what was found
 * between calls.
 */
#include "LevelFight.h"

#include "content/scenes/GameScenes.h"
#include "content/scenes/ProfileObject.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/TextAssets.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/ui/Ui.h"
#include "game/combat/Health.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/GameManager.h"
#include "game/player/DefaultBindings.h"
#include "game/profile/GameConfig.h"
#include "game/profile/GameSetting.h"

#include <filesystem>
#include <unistd.h>
#include <vector>

using namespace sl;

namespace bench {

// The engine is handed plain pointers to the store, assets, audio device and sounds, so this has
// to outlive the engine's use of them. Members are destroyed in reverse order, so the sounds go
// before the device they were prepared with.
struct LevelFight::State {
    MemoryPreferenceStore store;
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<SoundBank> sounds;
    bool started = false;
    Ref<GameObject> player;
    WeaponControl* guns = nullptr;
};

LevelFight::LevelFight() : state_(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to delete it.
LevelFight::~LevelFight() = default;

bool LevelFight::build(Engine& engine) {
    State& s = *state_;
    s.audio = openMixerAudioDevice();
    // Without a mixer device the run goes on with a null one, so the services below never get a
    // null pointer.
    if (!s.audio) s.audio = std::make_unique<NullAudioDevice>();
    // The game's caches, as a player's second run has them: sounds and the baked navigation mesh.
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("stormline-bench-cache-" + std::to_string(getuid()));
    s.sounds = std::make_unique<SoundBank>(cache / "sounds");
    s.sounds->prepare(*s.audio);
    engine.random().seed(7);
    engine.setService<TextAssets>(&s.assets);
    engine.setService<PreferenceStore>(&s.store);
    engine.setService<AudioDevice>(s.audio.get());
    engine.setService<SoundBank>(s.sounds.get());
    engine.addSystem(std::make_unique<InputSystem>(defaultBindings()));
    engine.addSystem(std::make_unique<UiSystem>());
    engine.addSystem(std::make_unique<PhysicsWorld>());
    NavigationSettings navigation;
    navigation.cacheDirectory = cache / "navmesh";
    engine.addSystem(std::make_unique<Navigation>(navigation));
    engine.addSystem(std::make_unique<AnimationSystem>());
    engine.addSystem(std::make_unique<AudioSystem>());
    registerGameScenes(engine);
    GameSetting& profile = createProfileObject(engine);
    // The profile is filled in after this step, so the values below replace anything the first
    // frame writes there, and before loadScene, so the level finds them.
    engine.step(1.0f / 60.0f);
    profile.m_Name_Level_Select = "Level-Factory";
    profile.m_Number_Levels = 1;
    profile.m_Type_LevelGame = GameLevel::Easy;
    return engine.loadScene("Level-Factory");
}

bool LevelFight::fighting(Engine& engine) {
    State& s = *state_;
    // The player handle is tested before guns, a raw pointer to a component of that player.
    if (s.started) {
        // Spare magazines topped up: reloads come round as in play, and the trigger never runs dry.
        if (s.player && s.guns) s.guns->Func_Reset_Ammor();
        return true;
    }
    GameManager* level = GameManager::Instance.get();
    if (!level || !level->m_targetPlayer || !level->m_targetPlayer->activeSelf()) return false;
    GameObject& player = *level->m_targetPlayer;
    std::vector<GameObject*> enemies;
    engine.findAllWithTag("AI", enemies);
    if (enemies.empty()) return false;
    s.started = true;
    if (Health* h = player.getComponent<Health>()) h->health = 1e6f;
    GameObject* nearest = nullptr;
    float best = 1e30f;
    for (GameObject* e : enemies) {
        // Reaches the enemies present at this moment; those that arrive later keep their own
        // health.
        if (Health* h = e->getComponent<Health>()) h->health = 1e6f;
        // Squared distances order the same way as distances, without the square root.
        const float d = (e->transform().position() - player.transform().position()).sqrMagnitude();
        if (d < best) best = d, nearest = e;
    }
    Vector3 toEnemy = nearest->transform().position() - player.transform().position();
    // Height is dropped so that the player turns without tilting. If what remains is shorter than
    // 0.01, there is no usable direction and the facing stays as it is.
    toEnemy.y = 0;
    if (toEnemy.sqrMagnitude() > 1e-4f) player.transform().setForward(toEnemy.normalized());
    s.player = level->m_targetPlayer;
    s.guns = player.getComponent<WeaponControl>();
    if (s.guns && s.guns->anim) {
        s.guns->anim->setBool("Aim", true);
        s.guns->anim->setBool("Fire", true);
    }
    return true;
}

}  // namespace bench
