/*
 * A small software painter that draws antialiased shapes into a float RGBA buffer and converts it
 * to an 8-bit bitmap at the end. Each shape method supplies a bounding box, an inside test and a
 * colour to the bounded fill, which measures the coverage of each pixel and passes it to blend.
 * Later shapes are laid over earlier ones, so the order of calls decides what is on top.
 */
#include "content/menu/detail/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

// Sizes below 1 become 1, so the buffer always has a pixel. All values start at 0, which is fully
// transparent.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.0f) {}

// The coordinates are not checked; fill keeps them inside the canvas by clamping its loops.
// Half-covered white over opaque black gives alpha 0.5 + 1 * 0.5 = 1 and channels of 0.5. Over an
// empty pixel the colour stays pure white and only alpha drops to 0.5, so edges do not darken.
void PixelCanvas::blend(int x, int y, UiColor c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    float* px = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    // "Over" with straight alpha.
    const float outA = a + px[3] * (1 - a);
    if (outA <= 0) return;
    px[0] = (c.r * a + px[0] * px[3] * (1 - a)) / outA;
    px[1] = (c.g * a + px[1] * px[3] * (1 - a)) / outA;
    px[2] = (c.b * a + px[2] * px[3] * (1 - a)) / outA;
    px[3] = outA;
}

void PixelCanvas::fill(const std::function<bool(Vector2)>& inside, const std::function<UiColor(Vector2)>& colorAt) {
    fill(Bounds{0, 0, static_cast<float>(width_), static_cast<float>(height_)}, inside, colorAt);
}

// Tests 16 points per pixel, so 8 hits mean a coverage of 0.5. The colour is taken once, at the
// pixel's centre. The bounds only limit the work and must enclose the shape, or it is cut off;
// parts beyond the canvas are clipped.
void PixelCanvas::fill(Bounds b, const std::function<bool(Vector2)>& inside,
                       const std::function<UiColor(Vector2)>& colorAt) {
    constexpr int kSamples = 4;
    const int xs = std::clamp(static_cast<int>(std::floor(b.x0)), 0, width_);
    const int xe = std::clamp(static_cast<int>(std::ceil(b.x1)) + 1, 0, width_);
    const int ys = std::clamp(static_cast<int>(std::floor(b.y0)), 0, height_);
    const int ye = std::clamp(static_cast<int>(std::ceil(b.y1)) + 1, 0, height_);
    for (int y = ys; y < ye; ++y)
        for (int x = xs; x < xe; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples})) ++hits;
            if (hits) blend(x, y, colorAt({x + 0.5f, y + 0.5f}), static_cast<float>(hits) / (kSamples * kSamples));
        }
}

void PixelCanvas::fill(const std::function<bool(Vector2)>& inside, UiColor color) {
    fill(inside, [color](Vector2) { return color; });
}

bool PixelCanvas::insideRoundedRect(Vector2 p, float x0, float y0, float x1, float y1, float r) {
    if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) return false;
    // The radius is capped at half the shorter side. The point is then compared with the nearest
    // point of the rectangle inset by r: in a 10 by 10 box with r = 3, (1, 1) is measured from (3,
    // 3), and 8 <= 9 puts it inside, while (0, 0) gives 18 and falls outside.
    r = std::min({r, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
    const float cx = std::clamp(p.x, x0 + r, x1 - r);
    const float cy = std::clamp(p.y, y0 + r, y1 - r);
    const float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= r * r;
}

// Even-odd rule: each edge crossed to the right of the point flips the result. The first
// comparison rejects horizontal edges, so the division never meets a zero height. With no corners
// the loop does not run.
bool PixelCanvas::insidePolygon(Vector2 p, const std::vector<Vector2>& c) {
    bool in = false;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
            in = !in;
    return in;
}

void PixelCanvas::fillRoundedRect(float x0, float y0, float x1, float y1, float radius, UiColor top, UiColor bottom) {
    fill(Bounds{x0, y0, x1, y1}, [=](Vector2 p) { return insideRoundedRect(p, x0, y0, x1, y1, radius); },
         [=](Vector2 p) {
             // The divisor is at least 1, so a flat rectangle does not divide by zero.
             const float t = std::clamp((p.y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f);
             return UiColor(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                            top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t);
         });
}

// Keeps points inside the outer shape but not the inner one. If the thickness exceeds half a side,
// the inner box turns inside out and contains nothing, so the shape is filled solid.
void PixelCanvas::strokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float thickness,
                                    UiColor color) {
    fill(Bounds{x0, y0, x1, y1}, [=](Vector2 p) {
        return insideRoundedRect(p, x0, y0, x1, y1, radius) &&
               !insideRoundedRect(p, x0 + thickness, y0 + thickness, x1 - thickness, y1 - thickness,
                                  std::max(0.0f, radius - thickness));
    },
         [color](Vector2) { return color; });
}

void PixelCanvas::fillCircle(Vector2 c, float radius, UiColor color) {
    fill(Bounds{c.x - radius, c.y - radius, c.x + radius, c.y + radius},
         [=](Vector2 p) { return (p - c).sqrMagnitude() <= radius * radius; }, [color](Vector2) { return color; });
}

void PixelCanvas::fillPolygon(const std::vector<Vector2>& corners, UiColor color) {
    // Fewer than three corners enclose no area; returning here also protects the read of
    // corners[0].
    if (corners.size() < 3) return;
    Bounds b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector2& p : corners) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    fill(b, [&corners](Vector2 p) { return insidePolygon(p, corners); }, [color](Vector2) { return color; });
}

void PixelCanvas::fillRect(float x0, float y0, float x1, float y1, UiColor color) {
    fill(Bounds{x0, y0, x1, y1}, [=](Vector2 p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; },
         [color](Vector2) { return color; });
}

// Clamps each channel, then rounds to the nearest step: 0.5 becomes 127.5 and is stored as 128.
// Alpha stays straight, not multiplied into the colour.
UiBitmap PixelCanvas::toBitmap() const {
    UiBitmap b;
    b.width = width_;
    b.height = height_;
    b.channels = 4;
    b.pixels.resize(rgba_.size());
    for (std::size_t i = 0; i < rgba_.size(); ++i)
        b.pixels[i] = static_cast<std::uint8_t>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
    return b;
}

}  // namespace sl::detail
