#pragma once
// The see-through middle of a UI image (the hole of a ring), so a quad drawing it can be cut into
// the four strips round the hole: the rasteriser then shades only the pixels that can show
// something. The hole keeps a texel's margin from anything visible, so filtered reads at its
// edge see only transparent texels and the picture is the same as the whole quad's.
#include "engine/ui/UiDrawList.h"

namespace sl::detail {

struct UiHole {
    bool present = false;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, u0 < u1, v0 < v1
};

// Images larger than this a side (glyph atlases) are not looked at.
constexpr int kLargestImage = 256;

// The largest fully transparent square round the image's centre (alpha, or coverage for one
// channel images, of 0), when it is worth cutting out (at least an eighth of the image across);
// none for malformed bitmaps.
UiHole findTransparentMiddle(const UiBitmap& bitmap);

// Writes the pieces that draw `quad` to `out` and returns how many: the quad itself (1) when the
// hole does not lie wholly inside the part of the image the quad shows, else the four strips (4).
int cutAroundHole(const UiQuad& quad, const UiHole& hole, UiQuad out[4]);

}  // namespace sl::detail
