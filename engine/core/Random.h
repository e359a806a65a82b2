#pragma once
// The one seeded random generator of a run (set with --seed, so runs can be replayed).
#include "engine/math/Math.h"

#include <cstdint>
#include <random>

namespace sl {

class Random {
public:
    explicit Random(std::uint64_t seed = 12345) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Float in [min, max] (either order).
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();

private:
    std::mt19937_64 gen_;
};

}  // namespace sl
