/*
 * Rasterises glyphs with stb_truetype on demand and caches them in one growing texture. A request
 * goes through glyph(): it looks in the map, and on a miss finds room with pack(), calling grow()
 * and finally reset() when there is none, then renders into the bitmap. Every change to the pixels
 * raises bitmap_.version, while resets_ goes up only when texture coordinates handed out earlier
 * stop being valid. A face must be loaded before its style yields glyphs or metrics. The UTF-8
 * decoder at the end is independent of the atlas.
 */
#include "engine/ui/detail/FontAtlas.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace sl::detail {

// One loaded font. `info` points into `data`, so the bytes must stay unchanged at the same address
// for as long as the face is used.
struct FontAtlas::Face {
    std::string data;  // the whole file
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    // Pixel size means the em square, not the line height: with 2048 units per em, 32 px gives
    // 1/64, so an advance of 1024 units is 16 pixels.
    float scaleFor(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
};

namespace {
// Blank pixels kept around each glyph so that filtering at its edge does not pick up a neighbour.
// shelfX_ and shelfY_ start at the same value in the header.
constexpr int kPadding = 1;
constexpr std::size_t kMaxFontBytes = 32 * kMiB;
// A level's texts fill about half of a 512 atlas at 1280 x 720; the menus and larger screens grow it.
constexpr int kFirstSize = 512;
int clampPixelSize(int px) { return std::clamp(px, 1, 256); }
// The fields must not overlap: a code point needs 21 bits and sits below bit 24, and a size of at
// most 256 needs 9 bits and sits below bit 40. Pass the clamped size.
std::uint64_t glyphKey(FontStyle style, int px, char32_t cp) {
    return (static_cast<std::uint64_t>(style) << 40) | (static_cast<std::uint64_t>(px) << 24) | cp;
}
}  // namespace

FontAtlas::FontAtlas(int atlasSize) : largest_(std::clamp(atlasSize, 64, 4096)) {
    const int size = std::min(largest_, kFirstSize);
    bitmap_.width = size;
    bitmap_.height = size;
    bitmap_.channels = 1;
    bitmap_.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    bitmap_.version = 1;
}

// Defined here because unique_ptr can only delete a Face where the type is complete.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::load(FontStyle style, const std::filesystem::path& file) {
    auto& slot = faces_[static_cast<std::size_t>(style)];
    // The old face goes first, so a failed load leaves the style without a face, and glyph() then
    // returns nullptr before it looks at cached glyphs.
    slot.reset();
    // Read in its exact size: the face keeps the whole file for as long as the UI lives.
    DataFileRead read = readDataFile(file, kMaxFontBytes);
    if (!read.ok()) {
        Log::error("ui font {}: cannot be opened ({}; install fonts-dejavu-core); text in this style is not drawn",
                   file.string(), read.problem);
        return false;
    }
    auto face = std::make_unique<Face>();
    face->data = std::move(read.bytes);
    // Taken after the move, because stbtt_InitFont keeps this pointer; the Face is on the heap, so
    // moving the unique_ptr into its slot does not move the bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(face->data.data());
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, bytes, offset)) {
        Log::error("ui font {}: not a TrueType font; text in this style is not drawn", file.string());
        return false;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    slot = std::move(face);
    // This drops the glyphs of both styles. The shelves are not rewound, so the old pixels keep
    // their room until reset().
    glyphs_.clear();  // glyphs of a previous face of this style are stale
    return true;
}

bool FontAtlas::loaded(FontStyle style) const { return faces_[static_cast<std::size_t>(style)] != nullptr; }

FontMetrics FontAtlas::metrics(FontStyle style, int pixelSize) const {
    const Face* f = faces_[static_cast<std::size_t>(style)].get();
    if (!f) return {};
    const float s = f->scaleFor(clampPixelSize(pixelSize));
    return {static_cast<float>(f->ascent) * s, static_cast<float>(f->descent) * s, static_cast<float>(f->lineGap) * s};
}

float FontAtlas::kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) const {
    const Face* f = faces_[static_cast<std::size_t>(style)].get();
    if (!f) return 0;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(left), static_cast<int>(right))) *
           f->scaleFor(clampPixelSize(pixelSize));
}

// Fills the atlas in rows (shelves) from the top. In a 64 pixel atlas, glyphs of 20 x 10 land at x
// = 1, 22 and 43; the fourth would pass the edge and opens a shelf at y = 1 + 10 + 1 = 12.
bool FontAtlas::pack(int w, int h, int& x, int& y) {
    // Rejected before the shelves are touched. A glyph that passes this test fits in an empty
    // atlas of the same size.
    if (w + 2 * kPadding > bitmap_.width || h + 2 * kPadding > bitmap_.height) return false;
    if (shelfX_ + w + kPadding > bitmap_.width) {  // next shelf
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > bitmap_.height) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    // Nothing lies below the current shelf yet, so a taller glyph may still deepen it.
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

bool FontAtlas::grow() {
    if (bitmap_.width >= largest_) return false;
    const int old = bitmap_.width, size = std::min(old * 2, largest_);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    // Copied row by row because the row length changes; each glyph keeps its pixel position, so
    // the shelves carry on where they were.
    for (int y = 0; y < old; ++y)
        std::copy_n(bitmap_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * old, old,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * size);
    bitmap_.pixels = std::move(pixels);
    bitmap_.width = bitmap_.height = size;
    const float k = static_cast<float>(old) / static_cast<float>(size);
    // Same pixels in a wider texture: pixel 256 was u = 0.5 at 512 and becomes 0.25 at 1024.
    for (auto& [key, g] : glyphs_) g.u0 *= k, g.v0 *= k, g.u1 *= k, g.v1 *= k;
    ++resets_;  // quads made before hold the old coordinates
    ++bitmap_.version;
    Log::debug("ui font atlas full: grown to {} x {}", size, size);
    return true;
}

void FontAtlas::reset() {
    glyphs_.clear();
    // Wiped because a new glyph writes only its own box, and the padding around it must be blank.
    std::fill(bitmap_.pixels.begin(), bitmap_.pixels.end(), 0);
    shelfX_ = shelfY_ = kPadding;
    shelfHeight_ = 0;
    ++resets_;
    ++bitmap_.version;
    Log::debug("ui font atlas full: started again empty");
}

const Glyph* FontAtlas::glyph(FontStyle style, int pixelSize, char32_t cp) {
    const Face* f = faces_[static_cast<std::size_t>(style)].get();
    if (!f) return nullptr;
    const int px = clampPixelSize(pixelSize);
    // Index 0 means the face has no such character. Replacing it before the key is built lets all
    // missing characters share one cached '?'; if '?' is missing too, the face's own missing-glyph
    // shape is used.
    if (stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp)) == 0 && cp != U'?') cp = U'?';
    const std::uint64_t key = glyphKey(style, px, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    const float scale = f->scaleFor(px);
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f->info, static_cast<int>(cp), &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    stbtt_GetCodepointBitmapBox(&f->info, static_cast<int>(cp), scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
    const int w = g.x1 - g.x0, h = g.y1 - g.y0;
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        // Ends because grow() fails at the largest size; the glyph then gets one try in an emptied
        // atlas.
        while (!pack(w, h, x, y)) {
            if (grow()) continue;
            reset();
            if (!pack(w, h, x, y)) return nullptr;  // larger than the whole atlas
            break;
        }
        // Computed only after packing, since grow() replaces the pixel buffer and changes the row
        // length.
        unsigned char* dst = bitmap_.pixels.data() +
                             static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap_.width) +
                             static_cast<std::size_t>(x);
        stbtt_MakeCodepointBitmap(&f->info, dst, w, h, bitmap_.width, scale, scale, static_cast<int>(cp));
        const float size = static_cast<float>(bitmap_.width);
        g.u0 = static_cast<float>(x) / size;
        g.v0 = static_cast<float>(y) / size;
        g.u1 = static_cast<float>(x + w) / size;
        g.v1 = static_cast<float>(y + h) / size;
        ++bitmap_.version;
    } else {
        // With the box zeroed, drawText() adds no quad, also when only one side was empty.
        g.x0 = g.x1 = g.y0 = g.y1 = 0;  // a space: advance only
    }
    // Map elements stay in place through later insertions and grow(), but reset() and load()
    // destroy them, so the pointer should not be kept across frames.
    return &glyphs_.emplace(key, g).first->second;
}

// Needs i < n, as s[i] is read at once. The lead byte gives the number of following bytes, each
// adding 6 bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
char32_t nextCodepoint(const char* s, std::size_t n, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= n) {  // cut short at the end of the text
        i = n;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            // Stops on the offending byte instead of skipping it, as it may start a character: E2
            // 41 42 reads as U+FFFD, 'A', 'B'.
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace sl::detail
