#pragma once
// A text label: a string drawn in the UI font at a size, colour and alignment inside its rectangle.
//
// fontSize is in canvas units (the em size; at a canvas scale of 1, pixels). Lines are split at
// "\n" only: nothing wraps, and text wider than the rectangle runs over its edges, placed by the
// alignment. Characters the font lacks show as '?'. The text is UTF-8. A label does not take
// pointer presses unless raycastTarget is set, so labels on buttons and over touch areas never
// block them. When the font file is missing, nothing is drawn (the UI system logs it once).
// Text scaled under its canvas (a local scale on it or a parent, as a zoom animates) keeps its
// glyphs at a few power-of-two sizes and stretches their quads, so animated text adds no glyphs.
#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace sl {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string initial) : Text() { text = std::move(initial); }

    std::string text;
    float fontSize = 24;
    FontStyle fontStyle = FontStyle::Regular;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1;  // multiple of the font's line height

    // The size the text needs (widest line, all lines), canvas units; zero without a font or UI system.
    Vector2 preferredSize() const;

    void draw(UiDrawContext& ctx) override;

private:
    struct Raster {
        int pixelSize;  // the size the glyphs are rasterised at
        float scale;    // screen pixels per rasterised pixel
    };
    int pixelSize() const;
    Raster rasterFor(float canvasScale) const;
};

}  // namespace sl
