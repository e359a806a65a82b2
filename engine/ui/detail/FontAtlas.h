#pragma once
// Glyphs of the UI fonts, rasterised on first use at the exact pixel size asked for and packed into
// one single-channel atlas (texture 1 of the draw list). The atlas starts at 512 pixels a side (or
// the size asked for, if smaller) and doubles when full, up to the size asked for, keeping its
// glyphs; full at that size, it starts again empty. Either way resetCount() goes up, telling the
// caller to redraw the frame (quads made before hold stale coordinates); glyphs come back as used.
#include "engine/ui/FontStyle.h"
#include "engine/ui/UiDrawList.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sl::detail {

struct Glyph {
    // Box of the glyph's bitmap relative to the pen on the baseline, pixels, y down (as rasterised).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;  // pixels
};

struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    float lineHeight() const { return ascent - descent + lineGap; }
};

class FontAtlas {
public:
    explicit FontAtlas(int atlasSize = 1024);  // the largest size, pixels a side
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads a face from a TrueType file; false (logged with the file) when it cannot.
    bool load(FontStyle style, const std::filesystem::path& file);
    bool loaded(FontStyle style) const;

    // Pixel sizes are clamped to 1 .. 256. A character the face lacks shows as '?'.
    // nullptr when the face is not loaded.
    const Glyph* glyph(FontStyle style, int pixelSize, char32_t codepoint);
    FontMetrics metrics(FontStyle style, int pixelSize) const;
    float kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) const;

    const UiBitmap& bitmap() const { return bitmap_; }
    int resetCount() const { return resets_; }

private:
    struct Face;
    bool pack(int w, int h, int& x, int& y);
    bool grow();  // false when the atlas is at its largest
    void reset();

    std::array<std::unique_ptr<Face>, 2> faces_;
    UiBitmap bitmap_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int resets_ = 0;
    int largest_;
};

// Decodes one UTF-8 character at text[i] and advances i; bad bytes read as U+FFFD.
char32_t nextCodepoint(const char* text, std::size_t size, std::size_t& i);

}  // namespace sl::detail
