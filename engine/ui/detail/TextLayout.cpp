/*
 * Measures and draws multi-line text by walking it one code point at a time and asking the font
 * atlas for advances, kerning and glyph boxes. Both entry points use lineWidth() and
 * blockHeight(), so the measured size agrees with the layout before pixel snapping. Widths are
 * summed in glyph pixels and multiplied by the style's scale afterwards. Even measuring can
 * rasterise glyphs and so grow or reset the atlas.
 */
#include "engine/ui/detail/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

namespace {

constexpr std::uint32_t kFontTexture = 1;

// Empty text counts as one line, and a trailing "\n" adds an empty one, as in the loops below.
int lineCount(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Width of the line starting at `begin` (up to the next "\n" or the end); sets `end` to where it stops.
float lineWidth(FontAtlas& font, const TextStyle& s, std::string_view text, std::size_t begin, std::size_t& end) {
    float width = 0;
    char32_t previous = 0;
    std::size_t i = begin;
    while (i < text.size() && text[i] != '\n') {
        const char32_t cp = nextCodepoint(text.data(), text.size(), i);
        // Skipped without touching `previous`, so "\r\n" endings add neither width nor kerning.
        if (cp == U'\r') continue;
        if (previous) width += font.kerning(s.face, s.pixelSize, previous, cp);
        if (const Glyph* g = font.glyph(s.face, s.pixelSize, cp)) width += g->advance;
        previous = cp;
    }
    end = i;
    return width;
}

// The first line takes only ascent to descent; each further one adds a spaced line height. Ascent
// 19, descent -5, gap 1 and 3 lines at spacing 1 give 24 + 2 * 25 = 74.
float blockHeight(const FontMetrics& m, const TextStyle& s, int lines) {
    return m.ascent - m.descent + static_cast<float>(lines - 1) * m.lineHeight() * s.lineSpacing;
}

}  // namespace

Vector2 measureText(FontAtlas& font, const TextStyle& s, std::string_view text) {
    if (!font.loaded(s.face)) return {};
    float widest = 0;
    std::size_t i = 0;
    for (;;) {
        std::size_t end = i;
        widest = std::max(widest, lineWidth(font, s, text, i, end));
        if (end >= text.size()) break;
        i = end + 1;
    }
    return {widest * s.scale, blockHeight(font.metrics(s.face, s.pixelSize), s, lineCount(text)) * s.scale};
}

void drawText(UiDrawContext& ctx, const TextStyle& s, std::string_view text, const UiRect& r, UiColor color) {
    FontAtlas& font = ctx.font();
    if (!font.loaded(s.face) || text.empty()) return;
    const FontMetrics m = font.metrics(s.face, s.pixelSize);
    const float k = s.scale;
    // Unstretched text sits on whole pixels; stretched text moves smoothly as its scale changes.
    const auto place = [k](float v) { return k == 1.0f ? std::round(v) : v; };
    const float height = blockHeight(m, s, lineCount(text)) * k;
    const int a = static_cast<int>(s.alignment);
    // Relies on the enum running row by row, three to a row: 5 gives column 2, row 1, so middle
    // right.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = r.yMax();
    if (row == 1) top = r.center().y + height * 0.5f;
    if (row == 2) top = r.y + height;
    float baseline = place(top - m.ascent * k);

    std::size_t i = 0;
    for (;;) {
        std::size_t end = i;
        // The line is measured before it is drawn, because centre and right alignment need its
        // width to find the first pen position.
        const float width = lineWidth(font, s, text, i, end) * k;
        float pen = r.x;
        if (column == 1) pen = r.center().x - width * 0.5f;
        if (column == 2) pen = r.xMax() - width;
        pen = place(pen);
        char32_t previous = 0;
        while (i < end) {
            const char32_t cp = nextCodepoint(text.data(), text.size(), i);
            if (cp == U'\r') continue;
            if (previous) pen += font.kerning(s.face, s.pixelSize, previous, cp) * k;
            // Set even when no glyph comes back, as in lineWidth(), so the kerning matches the
            // measured width.
            previous = cp;
            const Glyph* g = font.glyph(s.face, s.pixelSize, cp);
            if (!g) continue;
            if (g->x1 > g->x0) {
                // Only the quad is snapped; the pen keeps its fraction, so rounding errors do not
                // add up along the line.
                const float x0 = place(pen) + static_cast<float>(g->x0) * k;
                // Glyph boxes have y down and the screen has y up, hence the subtraction: y0 = -18
                // puts the top 18 pixels above the baseline at scale 1.
                const float yTop = baseline - static_cast<float>(g->y0) * k;
                const float yBottom = baseline - static_cast<float>(g->y1) * k;
                ctx.addQuad({x0, yBottom, static_cast<float>(g->x1 - g->x0) * k, yTop - yBottom}, kFontTexture,
                            g->u0, g->v0, g->u1, g->v1, color);
            }
            pen += g->advance * k;
        }
        if (end >= text.size()) break;
        i = end + 1;
        // The step is rounded as well, which keeps unstretched baselines on whole pixels and
        // evenly spaced.
        baseline -= place(m.lineHeight() * s.lineSpacing * k);
    }
}

}  // namespace sl::detail
