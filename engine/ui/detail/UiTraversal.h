#pragma once
// Walks a canvas's tree in drawing order (parents before children, earlier siblings before later
// ones) and in the reverse order for hit tests, skipping inactive objects and disabled graphics.
#include "engine/math/Math.h"

namespace sl {
class Graphic;
class Transform;
class UiDrawContext;
}  // namespace sl

namespace sl::detail {

void drawTree(Transform& root, UiDrawContext& ctx);
// The last-drawn graphic that takes pointers and contains the point, or nullptr.
Graphic* topmostGraphicAt(Transform& root, Vector2 screenPoint);

}  // namespace sl::detail
