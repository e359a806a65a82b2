#pragma once
// Graphics quality: what the player picks in the settings, applied by the renderer at once.
// Presets bundle the settings for a kind of device: "low" for software rendering and old phones
// (fill rate is scarce: no shadows, a reduced internal resolution), "medium" the default, "high"
// for desktop GPUs.
#include <string>
#include <string_view>

namespace sl {

enum class ShadowQuality { Off, Low, High };

struct GraphicsSettings {
    ShadowQuality shadows = ShadowQuality::Low;
    // Texels per side of each of the sun's shadow maps: a power of two, 256..4096 (others are
    // brought to the nearest below). The moving casters' map is drawn again whenever one moves, so
    // on a software rasteriser its size is paid most frames.
    int shadowMapSize = 1024;
    // The 3D scene is drawn at this fraction of the window's resolution, then stretched to fill it;
    // the UI is always drawn at full resolution. Clamped to 0.25..1.
    float renderScale = 1.0f;
    // Point lights lit at once, the nearest to the camera first (0..8).
    int maxPointLights = 8;
    // Fraction of each particle effect's particles that are emitted (0.1..1).
    float particleDensity = 1.0f;
    // The sun's glow in the sky and smoother shadow edges.
    bool richEffects = false;
    // Stretching a reduced-resolution scene filters between its pixels (softer) rather than
    // repeating the nearest one (crisp, and cheaper where fill rate is scarce).
    bool smoothUpscale = false;
    // Point lights worked out at every pixel (sharp pools of light, for GPUs) rather than at the
    // corners of triangles (soft pools, nearly free where fill rate is scarce).
    bool pixelLights = false;

    // "low", "medium" or "high". An unknown name logs an error and gives "medium".
    static GraphicsSettings preset(std::string_view name);
    static bool isPresetName(std::string_view name);
    // The same settings with every value brought into its allowed range.
    GraphicsSettings clamped() const;
};

const char* shadowQualityName(ShadowQuality q);

}  // namespace sl
