#pragma once
// What the UI hands to the renderer each frame: textured, tinted quads in screen pixels
// (origin top left, y down), in drawing order. Texture 0 is plain white (flat colour), texture 1
// is the font atlas (single-channel coverage), higher ids are images registered in UiTextures.
#include <cstdint>
#include <vector>

namespace sl {

struct UiQuad {
    float x0, y0, x1, y1;  // pixels
    float u0, v0, u1, v1;  // texture coordinates, 0..1
    std::uint32_t rgba;    // tint, 0xRRGGBBAA
    std::uint32_t texture;
};

struct UiDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UiQuad> quads;
    void clear() { quads.clear(); }
};

// A CPU-side bitmap the renderer uploads when `version` changes.
struct UiBitmap {
    int width = 0;
    int height = 0;
    int channels = 1;  // 1 (coverage) or 4 (RGBA)
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 0;
};

}  // namespace sl
