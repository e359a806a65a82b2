// The player's touch layout file: whatever it holds, what is read stays within the limits the
// layout editor allows.
#include "fuzz/FuzzTargets.h"

#include "game/camera/TouchLayout.h"

#include <cmath>
#include <cstdio>

namespace sl::fuzz {

void touchLayout(const std::uint8_t* data, std::size_t size) {
    const char* file = scratchFile("touch_layout.json");
    std::FILE* f = std::fopen(file, "wb");
    require(f != nullptr, "the scratch file can be written");
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    TouchLayout layout;
    TouchLayout::load(file, layout);
    require(layout.opacity >= TouchLayout::kMinOpacity && layout.opacity <= TouchLayout::kMaxOpacity,
            "the opacity read is within the editor's limits");
    for (const auto& [name, place] : layout.places) {
        require(place.scale >= TouchLayout::kMinScale && place.scale <= TouchLayout::kMaxScale,
                "a control's scale read is within the editor's limits");
        require(std::isfinite(place.position.x) && std::isfinite(place.position.y), "a control's place is a finite point");
    }
}

}  // namespace sl::fuzz
