/*
 * Stores named swatches and builds each one's material when it is first asked for, keeping it
 * until the swatch is set again.
 */
#include "engine/render/Palette.h"

#include "engine/core/Log.h"

namespace sl {
namespace {
constexpr Rgba kMissing{1, 0, 1, 1};  // loud on purpose
}

void Palette::setSwatch(std::string name, Rgba color, Rgba emissive) {
    Swatch& s = swatches_[std::move(name)];
    s.color = color;
    s.emissive = emissive;
    // The next material() call builds from the new colours; whoever holds the old material keeps
    // it unchanged.
    s.material.reset();
}

bool Palette::hasSwatch(std::string_view name) const { return swatches_.find(name) != swatches_.end(); }

Rgba Palette::swatch(std::string_view name) const {
    auto it = swatches_.find(name);
    if (it == swatches_.end()) {
        Log::error("palette: no swatch named '{}'; drawing it magenta", name);
        return kMissing;
    }
    return it->second.color;
}

std::shared_ptr<const Material> Palette::material(std::string_view name) {
    auto it = swatches_.find(name);
    if (it == swatches_.end()) {
        Log::error("palette: no swatch named '{}' for a material; drawing it magenta", name);
        // Storing the name as a real magenta swatch means later calls find it, log nothing more
        // and share one material.
        setSwatch(std::string(name), kMissing);
        it = swatches_.find(name);
    }
    Swatch& s = it->second;
    if (!s.material) s.material = Material::make(std::string(name), s.color, s.emissive);
    return s.material;
}

}  // namespace sl
