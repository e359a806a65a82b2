#include "engine/render/detail/UiHole.h"

#include <algorithm>
#include <cstddef>

namespace sl::detail {

UiHole findTransparentMiddle(const UiBitmap& b) {
    UiHole hole;
    // Icons and rings are small; a glyph atlas is not, and changes as text comes in.
    if ((b.channels != 1 && b.channels != 4) || b.width < 8 || b.height < 8 || b.width > kLargestImage ||
        b.height > kLargestImage ||
        b.pixels.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * static_cast<std::size_t>(b.channels))
        return hole;
    // A coverage image's single channel is its alpha; a colour image's alpha is its fourth.
    const auto step = static_cast<std::size_t>(b.channels);
    const std::size_t alpha = step - 1;
    const auto clear = [&](int x, int y) {
        return b.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)) * step + alpha] == 0;
    };
    // Grow a square [cx - k, cx + k) x [cy - k, cy + k) one ring of texels at a time.
    const int cx = b.width / 2, cy = b.height / 2;
    int k = 0;
    while (cx - (k + 1) >= 0 && cx + (k + 1) <= b.width && cy - (k + 1) >= 0 && cy + (k + 1) <= b.height) {
        const int n = k + 1;
        bool ok = true;
        for (int i = -n; i < n && ok; ++i)
            ok = clear(cx + i, cy - n) && clear(cx + i, cy + n - 1) && clear(cx - n, cy + i) && clear(cx + n - 1, cy + i);
        if (!ok) break;
        k = n;
    }
    const int inner = k - 1;  // a texel's margin for filtered reads
    if (inner * 2 < std::min(b.width, b.height) / 8 || inner < 1) return hole;
    hole.present = true;
    hole.u0 = static_cast<float>(cx - inner) / static_cast<float>(b.width);
    hole.u1 = static_cast<float>(cx + inner) / static_cast<float>(b.width);
    hole.v0 = static_cast<float>(cy - inner) / static_cast<float>(b.height);
    hole.v1 = static_cast<float>(cy + inner) / static_cast<float>(b.height);
    return hole;
}

int cutAroundHole(const UiQuad& q, const UiHole& hole, UiQuad out[4]) {
    out[0] = q;
    if (!hole.present || !(q.x1 > q.x0) || !(q.y1 > q.y0) || q.u1 == q.u0 || q.v1 == q.v0) return 1;
    // Where the hole's edges fall along the quad, as fractions of its width and height.
    float fx0 = (hole.u0 - q.u0) / (q.u1 - q.u0), fx1 = (hole.u1 - q.u0) / (q.u1 - q.u0);
    float fy0 = (hole.v0 - q.v0) / (q.v1 - q.v0), fy1 = (hole.v1 - q.v0) / (q.v1 - q.v0);
    if (fx0 > fx1) std::swap(fx0, fx1);  // the image shown mirrored
    if (fy0 > fy1) std::swap(fy0, fy1);
    if (!(fx0 > 0 && fx1 < 1 && fy0 > 0 && fy1 < 1)) return 1;
    const auto x = [&](float f) { return q.x0 + (q.x1 - q.x0) * f; };
    const auto y = [&](float f) { return q.y0 + (q.y1 - q.y0) * f; };
    const auto u = [&](float f) { return q.u0 + (q.u1 - q.u0) * f; };
    const auto v = [&](float f) { return q.v0 + (q.v1 - q.v0) * f; };
    const auto piece = [&](float ax, float ay, float bx, float by) {
        UiQuad p = q;
        p.x0 = x(ax), p.y0 = y(ay), p.x1 = x(bx), p.y1 = y(by);
        p.u0 = u(ax), p.v0 = v(ay), p.u1 = u(bx), p.v1 = v(by);
        return p;
    };
    out[0] = piece(0, 0, 1, fy0);    // above the hole
    out[1] = piece(0, fy1, 1, 1);    // below
    out[2] = piece(0, fy0, fx0, fy1);  // left
    out[3] = piece(fx1, fy0, 1, fy1);  // right
    return 4;
}

}  // namespace sl::detail
