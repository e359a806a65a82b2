/*
 * Runs an endless routine that waits, places a copy at a random whole-number point at a fixed
 * height and counts it; without a valid template the routine does not start.
 */
#include "game/combat/spawner.h"
#include "engine/core/StateOut.h"

#include "engine/core/Engine.h"

namespace sl {

void spawner::onFirstFrame() {
    if (!ObjectToSpawn.valid()) return;
    startRoutine(drop());
}

Routine spawner::drop() {
    for (;;) {
        co_await WaitSeconds{spawnTime};
        const int x = engine().random().range(m_Min_X, m_Max_X);
        const int z = engine().random().range(m_Min_Z, m_Max_Z);
        ObjectToSpawn.instantiate(engine(), Vector3{static_cast<float>(x), m_Height, static_cast<float>(z)},
                                  Quaternion::identity());
        ++dropped_;
        // Keeps drops at least a frame apart, even with spawnTime 0.
        co_await WaitFrame{};
    }
}

void spawner::describeState(StateOut& out) const {
    out.add("spawnTime", spawnTime);
    out.add("dropped", dropped_);
}

}  // namespace sl
