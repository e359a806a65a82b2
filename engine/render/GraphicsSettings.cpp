/*
 * Builds the named quality presets and brings hand-set values into range. A preset starts from the
 * struct's defaults and overwrites them, so a field that a branch leaves out keeps its default, as
 * pixelLights does for low and medium. Clamping works on a copy.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace sl {

GraphicsSettings GraphicsSettings::preset(std::string_view name) {
    GraphicsSettings s;
    if (name == "low") {
        s.shadows = ShadowQuality::Off;
        s.shadowMapSize = 512;  // should the player turn shadows on
        s.renderScale = 0.5f;
        s.maxPointLights = 4;
        s.particleDensity = 0.5f;
        s.richEffects = false;
    } else if (name == "high") {
        s.shadows = ShadowQuality::High;
        s.shadowMapSize = 2048;
        s.renderScale = 1.0f;
        s.maxPointLights = 8;
        s.particleDensity = 1.0f;
        s.richEffects = true;
        s.pixelLights = true;
        s.smoothUpscale = true;
    } else {
        if (name != "medium") Log::error("graphics preset '{}' is not low, medium or high; using medium", name);
        s.shadows = ShadowQuality::Low;
        s.shadowMapSize = 1024;
        s.renderScale = 0.5f;
        s.maxPointLights = 8;
        s.particleDensity = 1.0f;
        s.richEffects = false;
    }
    return s;
}

bool GraphicsSettings::isPresetName(std::string_view name) { return name == "low" || name == "medium" || name == "high"; }

GraphicsSettings GraphicsSettings::clamped() const {
    GraphicsSettings s = *this;
    // NaN passes through std::clamp unchanged, so values that are not finite are replaced by 1
    // first.
    s.renderScale = std::isfinite(s.renderScale) ? std::clamp(s.renderScale, 0.25f, 1.0f) : 1.0f;
    s.maxPointLights = std::clamp(s.maxPointLights, 0, 8);
    // Doubles while the next size still fits: 1500 goes 256, 512, 1024 and stops, as 2048 is too
    // large. Requests below 256, negative ones included, give 256.
    int size = 256;
    while (size < 4096 && size * 2 <= s.shadowMapSize) size *= 2;
    s.shadowMapSize = size;
    s.particleDensity = std::isfinite(s.particleDensity) ? std::clamp(s.particleDensity, 0.1f, 1.0f) : 1.0f;
    return s;
}

const char* shadowQualityName(ShadowQuality q) {
    switch (q) {
        case ShadowQuality::Off: return "off";
        case ShadowQuality::Low: return "low";
        case ShadowQuality::High: return "high";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

}  // namespace sl
