#pragma once
// Small value types of the UI: colours, rectangles and sprites.
#include "engine/math/Math.h"
#include "engine/math/Rgba.h"

#include <cstdint>

namespace sl {

// The UI's colours are the engine's one colour type.
using UiColor = Rgba;

// An axis-aligned rectangle: (x, y) is the corner with the smallest coordinates.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // Edges included, so a point on the border of a button is on the button.
    bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A picture, or a part of one: a texture registered with the UI system (UiSystem::addImage,
// loadImage) and the part of it to show. Texture 0 is plain white, so a default sprite draws a
// flat colour.
struct UiSprite {
    std::uint32_t texture = 0;
    Vector2 uvMin{0, 0};      // top left of the part, 0 .. 1 of the texture
    Vector2 uvMax{1, 1};      // bottom right
    Vector2 pixelSize{0, 0};  // size of the part in texture pixels (0 for the flat colour)
    // What the picture is, for `dump ui` (which face a button wears, which star is earned): a
    // string that outlives the sprite (a literal), or none.
    const char* name = nullptr;
    bool operator==(const UiSprite&) const = default;
};

}  // namespace sl
