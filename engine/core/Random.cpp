/*
 * Draws numbers and points from one generator, gen_; each draw advances it, so the order of calls
 * affects the results.
 */
#include "engine/core/Random.h"

namespace sl {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so max - 1 leaves max out: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(gen_);
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (max == min) return min;
    // Closed interval: draw from [min, nextafter(max)).
    std::uniform_real_distribution<float> d(min, std::nextafter(max, INFINITY));
    float v = d(gen_);
    return v > max ? max : v;
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        // Points in the cube's corners are redrawn, not scaled, to keep the density even; about
        // 52% of draws pass.
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace sl
