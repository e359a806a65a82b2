/*
 * Builds a fixed HUD once, in the constructor, and afterwards lends it out. The constructor paints
 * two bitmaps, then calls rect and text, which append quads to list_ in call order. source()
 * returns callbacks that hand over pointers to that list and those bitmaps, so the BenchHud has to
 * stay alive, at the same address, while they are in use.
 */
#include "BenchHud.h"

#include <cmath>
#include <cstring>

using namespace sl;

namespace bench {
namespace {
constexpr int kCell = 16, kCells = 16;  // atlas of 16 x 16 glyph cells, 16 pixels each
}

BenchHud::BenchHud(int width, int height) {
    // Stand-in glyphs: a blocky pattern per character code, enough to cost what text costs.
    atlas_.width = atlas_.height = kCell * kCells;
    atlas_.channels = 1;
    atlas_.pixels.assign(static_cast<std::size_t>(atlas_.width) * atlas_.height, 0);
    // 256 cells, one for each value of an unsigned char, so text can look up any byte. Code 65
    // ('A') lands in column 1, row 4, with its corner at pixel (16, 64).
    for (int code = 0; code < kCells * kCells; ++code) {
        const int cx = (code % kCells) * kCell, cy = (code / kCells) * kCell;
        for (int y = 2; y < kCell - 2; ++y)
            for (int x = 3; x < kCell - 3; ++x) {
                const bool on = ((x / 3 + y / 4 + code) % 3) != 0 && (x == 3 || y == 2 || (code * 7 + x * y) % 5 < 2);
                if (on) atlas_.pixels[static_cast<std::size_t>((cy + y) * atlas_.width + cx + x)] = 255;
            }
    }
    atlas_.version = 1;
    disc_.width = disc_.height = 64;
    disc_.channels = 4;
    disc_.pixels.assign(64 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // d is the distance from the centre in radii of 32 pixels. Alpha stays full up to d =
            // 0.875 (28 pixels) and falls to zero at 1, a soft rim 4 pixels wide.
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
            const float a = std::fmin(1.0f, std::fmax(0.0f, (1.0f - d) * 8.0f));
            disc_.pixels[static_cast<std::size_t>((y * 64 + x) * 4 + 3)] = static_cast<std::uint8_t>(a * 255);
        }
    disc_.version = 1;

    list_.screenWidth = width;
    list_.screenHeight = height;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Health bar and its frame.
    rect(24, 24, 324, 48, 0x00000088);
    rect(28, 28, 250, 44, 0x3FC05AE0);
    text("HP 74", 30, 54, 20, 0xFFFFFFFF);
    // Ammo and kills, top right.
    text("AMMO 24/120", w - 300, 24, 24, 0xFFFFFFFF);
    text("KILLS 12", w - 300, 56, 24, 0xFFD040FF);
    text("WAVE 3 OF 5", w / 2 - 110, 24, 22, 0xFFFFFFFF);
    // Radar: a dark square with dots.
    rect(w - 190, 96, w - 30, 256, 0x10141890);
    // Offsets stay within 60 of the square's centre, so a dot reaches 64 at most, inside the half
    // width of 80.
    for (int i = 0; i < 10; ++i) {
        const float x = w - 110 + std::cos(static_cast<float>(i) * 1.7f) * 60, y = 176 + std::sin(static_cast<float>(i) * 2.3f) * 60;
        rect(x - 4, y - 4, x + 4, y + 4, i == 0 ? 0x40FF60FF : 0xFF4040FF, 2);
    }
    // Crosshair.
    rect(w / 2 - 14, h / 2 - 1, w / 2 - 4, h / 2 + 1, 0xFFFFFFD0);
    rect(w / 2 + 4, h / 2 - 1, w / 2 + 14, h / 2 + 1, 0xFFFFFFD0);
    rect(w / 2 - 1, h / 2 - 14, w / 2 + 1, h / 2 - 4, 0xFFFFFFD0);
    rect(w / 2 - 1, h / 2 + 4, w / 2 + 1, h / 2 + 14, 0xFFFFFFD0);
    // Movement stick, bottom left.
    rect(60, h - 260, 260, h - 60, 0xFFFFFF40, 2);
    rect(125, h - 195, 195, h - 125, 0xFFFFFFA0, 2);
    // Action buttons with labels, bottom right.
    const char* labels[] = {"FIRE", "AIM", "JUMP", "RELOAD", "SWAP", "COVER"};
    for (int i = 0; i < 6; ++i) {
        // Two rows of three, filled from the right and from the bottom: i = 4 gives column 1, row
        // 1, centred at (w - 240, h - 240).
        const float cx = w - 110 - static_cast<float>(i % 3) * 130, cy = h - 110 - static_cast<float>(i / 3) * 130;
        rect(cx - 52, cy - 52, cx + 52, cy + 52, i == 0 ? 0xE04030C0 : 0xFFFFFF50, 2);
        text(labels[i], cx - 8.0f * static_cast<float>(std::strlen(labels[i])) * 0.5f - 4, cy - 8, 16, 0xFFFFFFFF);
    }
    // Pause button.
    rect(w / 2 - 24, h - 64, w / 2 + 24, h - 16, 0x00000080);
    text("II", w / 2 - 10, h - 50, 20, 0xFFFFFFFF);
}

void BenchHud::rect(float x0, float y0, float x1, float y1, std::uint32_t rgba, std::uint32_t texture) {
    list_.quads.push_back({x0, y0, x1, y1, 0, 0, 1, 1, rgba, texture});
}

void BenchHud::text(const char* s, float x, float y, float size, std::uint32_t rgba) {
    // The pen moves in the loop header, so a skipped space still takes up its width.
    for (; *s; ++s, x += size * 0.62f) {
        // Through unsigned char, a byte above 127 can't turn into a negative cell index.
        const int code = static_cast<unsigned char>(*s);
        if (code == ' ') continue;
        const float u0 = static_cast<float>(code % kCells) / kCells, v0 = static_cast<float>(code / kCells) / kCells;
        list_.quads.push_back({x, y, x + size * 0.6f, y + size, u0, v0, u0 + 1.0f / kCells, v0 + 1.0f / kCells, rgba, 1});
    }
}

UiSource BenchHud::source() {
    // Id 0, the default of rect, gets a null bitmap: those quads are plain colour.
    return {[this] { return &list_; },
            [this](std::uint32_t id) -> const UiBitmap* { return id == 1 ? &atlas_ : id == 2 ? &disc_ : nullptr; }};
}

}  // namespace bench
