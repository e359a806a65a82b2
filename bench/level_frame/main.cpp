// A headless frame of the real "Level-Factory" level 1 with 10 enemies standing in front of the
// player and the player firing the UZI full-auto at them (spare magazines topped up, so reloads come
// round as in play; the enemies cannot die, so the frame stays the same). Frames are timed one by
// one; heap allocations are counted by a replaced global operator new over the measured frames.
//
// Prints level_frame_median_ms, level_frame_p99_ms and allocations_per_frame.
#include "content/scenes/GameScenes.h"
#include "content/scenes/ProfileObject.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/ui/Ui.h"
#include "game/camera/CameraRig.h"
#include "game/combat/Health.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/GameManager.h"
#include "game/profile/GameSetting.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main() {
    using namespace sl;
    const float dt = 1.0f / 60.0f;
    MemoryPreferenceStore store;
    TextAssets assets(TextAssets::defaultSearchDirs({}));  // the assets linked next to this program
    Engine engine;
    engine.random().seed(7);
    engine.setService<TextAssets>(&assets);
    engine.setService<PreferenceStore>(&store);
    engine.addSystem(std::make_unique<InputSystem>());
    engine.addSystem(std::make_unique<UiSystem>());
    engine.addSystem(std::make_unique<PhysicsWorld>());
    engine.addSystem(std::make_unique<AnimationSystem>());
    registerGameScenes(engine);
    GameSetting& profile = createProfileObject(engine);
    engine.step(dt);
    profile.m_Name_Level_Select = "Level-Factory";
    profile.m_Number_Levels = 1;
    profile.m_Type_LevelGame = GameLevel::Easy;
    if (!engine.loadScene("Level-Factory")) {
        std::fprintf(stderr, "level_frame: the scene 'Level-Factory' did not load\n");
        return 1;
    }
    // Banners, then the first wave brings the player in.
    for (int i = 0; i < 600 && !(GameManager::Instance && GameManager::Instance->m_targetPlayer &&
                                 GameManager::Instance->m_targetPlayer->activeSelf());
         ++i)
        engine.step(dt);
    GameManager* level = GameManager::Instance.get();
    if (!level || !level->m_targetPlayer || !level->m_targetPlayer->activeSelf()) {
        std::fprintf(stderr, "level_frame: the player never came in\n");
        return 1;
    }
    engine.runFrames(30, dt);

    // Ten enemies in a row 12 m in front of the player: the wave's, and more from the pool.
    GameObject& player = *level->m_targetPlayer;
    std::vector<GameObject*> enemies;
    engine.findAllWithTag("AI", enemies);
    while (enemies.size() < 10) {
        GameObject* extra = ObjectPolling::SharedInstance->GetPooledObject("AI");
        if (!extra) break;
        extra->setActive(true);
        enemies.push_back(extra);
    }
    const Vector3 at = player.transform().position();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        enemies[i]->transform().setPosition(at + Vector3{(static_cast<float>(i) - 4.5f) * 1.2f, 0, 12});
        enemies[i]->getComponent<Health>()->health = 1e6f;
    }
    player.transform().setRotation(Quaternion::identity());
    level->m_CameraRig->setEnabled(false);
    Transform& cam = level->m_CameraRig->transform();
    cam.setPosition(at + Vector3{0.5f, 1.6f, -2.5f});
    cam.lookAt(enemies[enemies.size() / 2]->transform().position() + Vector3{0, 1.3f, 0});  // one enemy's chest

    // The UZI in hand, trigger held.
    WeaponControl& guns = *player.getComponent<WeaponControl>();
    if (guns.CurrentGun && guns.CurrentGun->weaponType == WeaponType::Pistol) guns.SwitchWeapon(1);
    Animator& anim = *guns.anim;
    anim.setBool("Aim", true);
    anim.setBool("Fire", true);
    engine.runFrames(600, dt);  // warm up: every effect, sound and reload path taken once

    const int frames = 3000;
    std::vector<double> ms;
    ms.reserve(frames);
    long long shots = 0, reloads = 0;
    const int ammoStart = guns.CurrentGun->AmmoLeft;
    int lastAmmo = ammoStart;
    const long long allocationsBefore = g_allocations.load();
    for (int i = 0; i < frames; ++i) {
        guns.Func_Reset_Ammor();
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(dt);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        const int ammo = guns.CurrentGun->AmmoLeft;
        if (ammo < lastAmmo) shots += lastAmmo - ammo;
        if (ammo > lastAmmo) ++reloads;
        lastAmmo = ammo;
    }
    const long long allocations = g_allocations.load() - allocationsBefore;
    std::sort(ms.begin(), ms.end());
    float damageTaken = 0;
    for (GameObject* e : enemies) damageTaken += 1e6f - e->getComponent<Health>()->health;
    std::printf("damage dealt %.0f (the shots land), upper body in '%s'\n", damageTaken,
                std::string(anim.currentState(1).name).c_str());
    std::printf("enemies %zu, frames %d, shots %lld, reloads %lld, gun %s\n", enemies.size(), frames, shots,
                reloads, guns.CurrentGun->gameObject().name().c_str());
    std::printf("level_frame_median_ms %.3f ms\n", ms[ms.size() / 2]);
    std::printf("level_frame_p99_ms %.3f ms\n", ms[ms.size() * 99 / 100]);
    std::printf("allocations_per_frame %.3f allocations\n", static_cast<double>(allocations) / frames);
    return 0;
}
