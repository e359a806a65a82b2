// A headless frame of the real "Level-Factory" level 1 with 10 enemies standing in front of the
// player and the player firing the UZI full-auto at them (spare magazines topped up, so reloads come
// round as in play; the enemies cannot die, so the frame stays the same). Frames are timed one by
// one; heap allocations are counted by a replaced global operator new over the measured frames.
//
// Prints level_frame_median_ms, level_frame_p99_ms and allocations_per_frame; then the case of
// twenty enemies chasing the player and shooting (EnemiesChasing.cpp).
#include "LevelBench.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "game/camera/CameraRig.h"
#include "game/combat/Health.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/WeaponControl.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/GameManager.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

long long sl::allocationCount() { return g_allocations.load(); }

namespace {

int benchPlayerFiring() {
    using namespace sl;
    const float dt = LevelBench::kDt;
    LevelBench bench;
    if (!bench.open("level_frame")) return 1;
    Engine& engine = bench.engine;
    GameManager* level = bench.level;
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
    player.getComponent<Health>()->Invincible = true;  // the enemies shoot back: the frame stays the same
    level->m_CameraRig->setEnabled(false);
    Transform& cam = level->m_CameraRig->transform();
    cam.setPosition(at + Vector3{0.5f, 1.6f, -2.5f});
    cam.lookAt(enemies[enemies.size() / 2]->transform().position() + Vector3{0, 1.3f, 0});  // one enemy's chest

    // The UZI in hand, the fire button held as a player holds it.
    WeaponControl& guns = *player.getComponent<WeaponControl>();
    if (guns.CurrentGun && guns.CurrentGun->weaponType == WeaponType::Pistol) guns.SwitchWeapon(1);
    engine.runFrames(30, dt);  // the switch plays out
    Animator& anim = *guns.anim;
    engine.system<InputSystem>()->registerButton("Fire1").press();
    engine.runFrames(600, dt);  // warm up: every effect, sound and reload path taken once

    const int frames = 3000;
    std::vector<double> ms;
    ms.reserve(frames);
    long long shots = 0, reloads = 0;
    const int ammoStart = guns.CurrentGun->AmmoLeft;
    int lastAmmo = ammoStart;
    const long long allocationsBefore = allocationCount();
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
    const long long allocations = allocationCount() - allocationsBefore;
    const double median = percentile(ms, 0.5), p99 = percentile(ms, 0.99);
    float damageTaken = 0;
    for (GameObject* e : enemies) damageTaken += 1e6f - e->getComponent<Health>()->health;
    std::printf("damage dealt %.0f (what the crates in front let through), upper body in '%s'\n", damageTaken,
                std::string(anim.currentState(1).name).c_str());
    std::printf("enemies %zu, frames %d, shots %lld, reloads %lld, gun %s\n", enemies.size(), frames, shots,
                reloads, guns.CurrentGun->gameObject().name().c_str());
    std::printf("level_frame_median_ms %.3f ms\n", median);
    std::printf("level_frame_p99_ms %.3f ms\n", p99);
    std::printf("allocations_per_frame %.3f allocations\n", static_cast<double>(allocations) / frames);
    if (shots == 0 || damageTaken <= 0) {
        std::fprintf(stderr, "level_frame: the player fired no shot that landed; the figures do not measure a fight\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    if (int failed = benchPlayerFiring()) return failed;
    return sl::benchEnemiesChasing();
}
