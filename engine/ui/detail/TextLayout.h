#pragma once
// Lays text out in the font atlas's glyphs: lines split at "\n", aligned in a rectangle.
#include "engine/ui/Text.h"
#include "engine/ui/detail/FontAtlas.h"

#include <string_view>

namespace sl::detail {

struct TextStyle {
    FontStyle face = FontStyle::Regular;
    int pixelSize = 24;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1;
    // Screen pixels per pixel of the glyphs as rasterised at pixelSize. At 1, pens and baselines
    // snap to whole pixels (crisp static text); otherwise quads are stretched smoothly.
    float scale = 1;
};

// Width of the widest line and height of the block, in screen pixels.
Vector2 measureText(FontAtlas& font, const TextStyle& style, std::string_view text);
// Appends one quad per visible glyph; rectangles in screen pixels, origin bottom left, y up.
void drawText(UiDrawContext& ctx, const TextStyle& style, std::string_view text, const UiRect& screenRect,
              UiColor color);

}  // namespace sl::detail
