#pragma once
// A small RGBA drawing surface for the menu's pictures (button faces, icons, stars, map pictures,
// gun silhouettes), all drawn in code. Shapes are anti-aliased by sampling each pixel 4 x 4 times.
// Coordinates are pixels with the origin at the top left, y down, as the bitmap's rows are stored.
#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <vector>

namespace sl::detail {

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Blends every pixel whose samples fall inside the shape; `colorAt` gives the colour at a point.
    // Only pixels within the bounds are visited (the whole canvas when none are given).
    struct Bounds {
        float x0, y0, x1, y1;
    };
    void fill(const std::function<bool(Vector2)>& inside, const std::function<UiColor(Vector2)>& colorAt);
    void fill(const std::function<bool(Vector2)>& inside, UiColor color);
    void fill(Bounds bounds, const std::function<bool(Vector2)>& inside, const std::function<UiColor(Vector2)>& colorAt);

    void fillRoundedRect(float x0, float y0, float x1, float y1, float radius, UiColor top, UiColor bottom);
    void strokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float thickness, UiColor color);
    void fillCircle(Vector2 centre, float radius, UiColor color);
    void fillPolygon(const std::vector<Vector2>& corners, UiColor color);
    void fillRect(float x0, float y0, float x1, float y1, UiColor color);

    UiBitmap toBitmap() const;

    static bool insideRoundedRect(Vector2 p, float x0, float y0, float x1, float y1, float radius);
    static bool insidePolygon(Vector2 p, const std::vector<Vector2>& corners);

private:
    void blend(int x, int y, UiColor c, float coverage);

    int width_, height_;
    std::vector<float> rgba_;  // straight alpha, 0 .. 1
};

}  // namespace sl::detail
