/*
 * Packs a float colour into 32 bits, red highest and alpha lowest: opaque red is 0xFF0000FF.
 */
#include "engine/ui/UiTypes.h"

#include <cmath>

namespace sl {

std::uint32_t UiColor::rgba8() const {
    auto channel = [](float v) {
        // NaN and both infinities become 0, so +infinity gives 0 rather than 255.
        const float c = mathf::clamp01(std::isfinite(v) ? v : 0.0f);
        return static_cast<std::uint32_t>(std::lround(c * 255.0f));
    };
    return channel(r) << 24 | channel(g) << 16 | channel(b) << 8 | channel(a);
}

}  // namespace sl
