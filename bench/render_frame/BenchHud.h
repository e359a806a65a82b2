#pragma once
// A level HUD as the UI would hand it to the renderer: health bar, ammo and kill texts, a radar,
// a crosshair, the movement stick and the action buttons; text from a stand-in glyph atlas.
#include "engine/render/Render.h"

namespace bench {

class BenchHud {
public:
    BenchHud(int width, int height);
    sl::UiSource source();
    int quadCount() const { return static_cast<int>(list_.quads.size()); }

private:
    void text(const char* s, float x, float y, float size, std::uint32_t rgba);
    void rect(float x0, float y0, float x1, float y1, std::uint32_t rgba, std::uint32_t texture = 0);
    sl::UiDrawList list_;
    sl::UiBitmap atlas_;   // 1: glyph coverage
    sl::UiBitmap disc_;    // 2: a soft disc
};

}  // namespace bench
