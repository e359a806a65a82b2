// Twenty enemies of the real level chase the player, who runs round a 12 m circle in the open yard
// (invincible, so the frame stays the same), over the navigation mesh, and shoot at it. The AI and
// navigation part of a frame is the difference between the median frame with the soldiers' brains,
// sight, animator bridges, head bars and agents at work and the median frame of the same scene with
// them switched off (the soldiers then stand where they are, still animated, and shoot no more);
// the sight spheres' part (their contacts with what is round them, in the physics step) is the
// difference that switching the spheres off as well makes. The three states run in turn, in blocks.
#include "LevelBench.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/AIAnimStates.h"
#include "game/ai/AIGUI.h"
#include "game/ai/AISight.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/Health.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/GameManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sl {
namespace {

struct Soldier {
    ZarnAI_Brain* brain;
    WeaponInfo* gun;
    std::vector<Component*> ai;  // brain, sight, animator bridge, head bar, agent
    Component* sphere;           // the sight's trigger sphere
};

// What works in a block of frames: everything, everything but the soldiers' AI (their sight
// spheres still meet what is around them), or neither.
enum class Working { All, VolumesOnly, Neither };

void setWorking(std::vector<Soldier>& soldiers, Working w) {
    for (Soldier& s : soldiers) {
        for (Component* c : s.ai) c->setEnabled(w == Working::All);
        s.sphere->setEnabled(w != Working::Neither);
    }
}

}  // namespace

int benchEnemiesChasing() {
    LevelBench bench;
    if (!bench.open("level_frame (enemies)")) return 1;
    Engine& engine = bench.engine;
    GameObject& player = *bench.level->m_targetPlayer;
    player.getComponent<Health>()->Invincible = true;

    std::vector<GameObject*> enemies;
    engine.findAllWithTag("AI", enemies);
    while (enemies.size() < 20) {
        GameObject* extra = ObjectPolling::SharedInstance->GetPooledObject("AI");
        if (!extra) break;
        extra->setActive(true);
        enemies.push_back(extra);
    }
    std::vector<Soldier> soldiers;
    Navigation& navigation = *engine.system<Navigation>();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        GameObject& e = *enemies[i];
        // Spread over the north half of the yard, on the mesh, each facing the player's side.
        const float a = static_cast<float>(i) / static_cast<float>(enemies.size()) * 6.2832f;
        NavPosition on;
        Vector3 p{std::cos(a) * 22.0f, 0, 6 + std::sin(a) * 12.0f};
        if (navigation.nearestPosition(p, 6, kAllAreas, on)) p = on.position;
        e.transform().setPosition(p);
        e.getComponent<Health>()->health = 1e6f;
        ZarnAI_Brain* brain = e.getComponent<ZarnAI_Brain>();
        Soldier s{brain, brain->Gun->getComponent<WeaponInfo>(), {}, nullptr};
        s.brain->Target = &player;  // hurt from afar: they all know where the player is
        s.brain->waypoint = &player;
        s.gun->megazine = 1 << 20;  // reloads come round, the magazines never run out
        s.gun->fireRate = 0.85f;    // what the wave manager gives every soldier on Easy
        s.gun->Damage = 6.0f;
        AISight* sight = e.getComponentInChildren<AISight>();
        s.ai = {s.brain, sight, e.getComponentInChildren<AIAnimStates>(), e.getComponent<AIGUI>(),
                e.getComponent<NavAgent>()};
        s.sphere = sight->gameObject().getComponent<SphereCollider>();
        soldiers.push_back(std::move(s));
    }

    float angle = 0;
    auto runAround = [&] {
        angle += 0.25f * LevelBench::kDt;  // 3 m/s round a 12 m circle
        player.transform().setPosition({std::cos(angle) * 12.0f, 0, -12 + std::sin(angle) * 12.0f});
    };
    auto measure = [&](int frames, std::vector<double>& ms, long long& allocations, long long& shots, double& walked) {
        std::vector<int> ammo;
        std::vector<Vector3> place;
        for (const Soldier& s : soldiers) {
            ammo.push_back(s.gun->AmmoLeft);
            place.push_back(s.brain->transform().position());
        }
        shots = 0;
        walked = 0;
        const long long before = allocationCount();
        for (int i = 0; i < frames; ++i) {
            runAround();
            const auto t0 = std::chrono::steady_clock::now();
            engine.step(LevelBench::kDt);
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            for (std::size_t k = 0; k < soldiers.size(); ++k) {
                const int now = soldiers[k].gun->AmmoLeft;
                if (now < ammo[k]) shots += ammo[k] - now;
                ammo[k] = now;
                const Vector3 p = soldiers[k].brain->transform().position();
                walked += Vector3::distance(p, place[k]);
                place[k] = p;
            }
        }
        allocations = allocationCount() - before;
    };

    // Warm up: paths, shots, reloads, the piled-up delayed calls.
    for (int i = 0; i < 1200; ++i) {
        runAround();
        engine.step(LevelBench::kDt);
    }
    // The pool grown to the blood and impacts that twenty guns leave at once.
    for (const char* tag : {"Blood", "BrickEffect", "MetalImpact", "WoodImpact", "WaterImpact", "GlassImpactEffect",
                            "DirtImpact", "ConcreteImpact"}) {
        std::vector<GameObject*> taken;
        while (taken.size() < 48)
            if (GameObject* o = ObjectPolling::SharedInstance->GetPooledObject(tag)) {
                o->setActive(true);
                taken.push_back(o);
            } else {
                break;
            }
        for (GameObject* o : taken) o->setActive(false);
    }
    for (int i = 0; i < 600; ++i) {
        runAround();
        engine.step(LevelBench::kDt);
    }

    // Blocks of frames in the three states in turn, so that a slow spell of the machine falls on all.
    const int rounds = 5, blockFrames = 300, frames = rounds * blockFrames;
    std::vector<double> all, volumes, neither;
    for (std::vector<double>* v : {&all, &volumes, &neither}) v->reserve(static_cast<std::size_t>(frames));
    long long allocations = 0, shots = 0;
    double walked = 0;
    for (int round = 0; round < rounds; ++round)
        for (Working w : {Working::All, Working::VolumesOnly, Working::Neither}) {
            setWorking(soldiers, w);
            engine.runFrames(30, LevelBench::kDt);  // settle into the new state
            long long a = 0, n = 0;
            double m = 0;
            measure(blockFrames, w == Working::All ? all : w == Working::VolumesOnly ? volumes : neither, a, n, m);
            if (w != Working::All) continue;
            allocations += a;
            shots += n;
            walked += m;
        }
    const double withAi = percentile(all, 0.5), withVolumes = percentile(volumes, 0.5),
                 withNeither = percentile(neither, 0.5);
    int firing = 0;
    setWorking(soldiers, Working::All);
    engine.step(LevelBench::kDt);
    for (const Soldier& s : soldiers)
        if (s.brain->fireMode) ++firing;

    std::printf("enemies %zu chasing, frames %d, last frame firing %d, shots %lld, walked %.0f m in all (%.1f m/s each)\n",
                soldiers.size(), frames, firing, shots, walked,
                walked / static_cast<double>(soldiers.size()) / (frames * LevelBench::kDt));
    std::printf("enemies_frame_median_ms %.3f ms\n", withAi);
    std::printf("enemies_frame_without_ai_median_ms %.3f ms\n", withVolumes);
    std::printf("enemies_ai_navigation_ms %.3f ms\n", withAi - withVolumes);
    std::printf("enemies_sight_volumes_ms %.3f ms\n", withVolumes - withNeither);
    std::printf("enemies_allocations_per_frame %.3f allocations\n", static_cast<double>(allocations) / frames);
    return 0;
}

}  // namespace sl
