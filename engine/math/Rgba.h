#pragma once
// The engine's one colour type: four floats, red, green, blue and straight (not premultiplied)
// alpha, each 0..1 (material colours and glow are clamped to that range when drawn; light colours
// times intensity may go above 1). Colours are used as authored (no gamma conversion): what a
// palette says is what the screen shows on a lit face. The UI calls it UiColor.
#include <cstdint>

namespace sl {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba&) const = default;
    // Channel by channel (a tint).
    constexpr Rgba operator*(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    // From 0..255 components.
    static constexpr Rgba bytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // From 0xRRGGBB (opaque).
    static constexpr Rgba hex(std::uint32_t rgb) {
        return bytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    }
    static Rgba lerp(const Rgba& a, const Rgba& b, float t);  // t clamped to [0, 1]

    Rgba scaled(float k) const { return {r * k, g * k, b * k, a}; }
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Packed 0xRRGGBBAA, each component clamped to 0..1 first (one that is not a number counts 0).
    std::uint32_t packed() const;

    static constexpr Rgba white() { return {1, 1, 1, 1}; }
    static constexpr Rgba black() { return {0, 0, 0, 1}; }
    static constexpr Rgba clear() { return {0, 0, 0, 0}; }
};

}  // namespace sl
