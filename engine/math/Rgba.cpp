/*
 * Blends colours channel by channel and packs one into 32 bits, red in the top byte.
 */
#include "engine/math/Rgba.h"

#include <cmath>

#include "engine/math/Math.h"

namespace sl {

Rgba Rgba::lerp(const Rgba& a, const Rgba& b, float t) {
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::uint32_t Rgba::packed() const {
    auto byte = [](float v) {
        // Clamping alone would let NaN through, since both its comparisons fail; infinities become
        // 0 too.
        const float c = mathf::clamp01(std::isfinite(v) ? v : 0.0f);
        return static_cast<std::uint32_t>(std::lround(c * 255.0f));
    };
    return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | byte(a);
}

}  // namespace sl
