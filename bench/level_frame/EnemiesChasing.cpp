// Twenty enemies of the real level chase the player, who runs round a 12 m circle in the open yard
// (invincible, so the frame stays the same), over the navigation mesh, and shoot at it. The AI and
// navigation part of a frame is the difference between the median frame with the soldiers' brains,
// sight (its trigger sphere's contacts included), animator bridges, head bars and agents at work and
// the median frame of the same scene with them switched off (the soldiers then stand where they
// are, still animated), measured in alternating blocks.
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
    std::vector<Component*> ai;  // brain, sight and its sphere, animator bridge, head bar, agent
};

void setAi(std::vector<Soldier>& soldiers, bool on) {
    for (Soldier& s : soldiers)
        for (Component* c : s.ai) c->setEnabled(on);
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
        Soldier s{brain, brain->Gun->getComponent<WeaponInfo>(), {}};
        s.brain->Target = &player;  // hurt from afar: they all know where the player is
        s.brain->waypoint = &player;
        s.gun->megazine = 1 << 20;  // reloads come round, the magazines never run out
        s.gun->fireRate = 0.85f;    // what the wave manager gives every soldier on Easy
        s.gun->Damage = 6.0f;
        AISight* sight = e.getComponentInChildren<AISight>();
        s.ai = {s.brain, sight, sight->gameObject().getComponent<SphereCollider>(),
                e.getComponentInChildren<AIAnimStates>(), e.getComponent<AIGUI>(), e.getComponent<NavAgent>()};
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

    // Blocks of frames with the soldiers at work and switched off, in turn, so that a slow spell of
    // the machine falls on both.
    const int blocks = 10, blockFrames = 300, frames = blocks / 2 * blockFrames;
    std::vector<double> on, off;
    on.reserve(static_cast<std::size_t>(frames));
    off.reserve(static_cast<std::size_t>(frames));
    long long allocations = 0, shots = 0;
    double walked = 0;
    for (int block = 0; block < blocks; ++block) {
        const bool working = block % 2 == 0;
        setAi(soldiers, working);
        engine.runFrames(30, LevelBench::kDt);  // settle into the new state
        long long a = 0, n = 0;
        double w = 0;
        measure(blockFrames, working ? on : off, a, n, w);
        if (!working) continue;
        allocations += a;
        shots += n;
        walked += w;
    }
    const double withAi = percentile(on, 0.5), withoutAi = percentile(off, 0.5);
    int firing = 0;
    setAi(soldiers, true);
    engine.step(LevelBench::kDt);
    for (const Soldier& s : soldiers)
        if (s.brain->fireMode) ++firing;

    std::printf("enemies %zu chasing, frames %d, last frame firing %d, shots %lld, walked %.0f m in all (%.1f m/s each)\n",
                soldiers.size(), frames, firing, shots, walked,
                walked / static_cast<double>(soldiers.size()) / (frames * LevelBench::kDt));
    std::printf("enemies_frame_median_ms %.3f ms\n", withAi);
    std::printf("enemies_frame_without_ai_median_ms %.3f ms\n", withoutAi);
    std::printf("enemies_ai_navigation_ms %.3f ms\n", withAi - withoutAi);
    std::printf("enemies_allocations_per_frame %.3f allocations\n", static_cast<double>(allocations) / frames);
    return 0;
}

}  // namespace sl
