/*
 * Turns rectangles in screen pixels into quads of the draw list, and gives graphics their drawing
 * bounds and their default hit test. A draw() here asks drawRect() for the bounds first and passes
 * what it makes of them to addQuad(), which appends in call order.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace sl {

void UiDrawContext::addQuad(const UiRect& r, const UiSprite& sprite, UiColor tint) {
    addQuad(r, sprite.texture, sprite.uvMin.x, sprite.uvMin.y, sprite.uvMax.x, sprite.uvMax.y, tint);
}

void UiDrawContext::addQuad(const UiRect& r, std::uint32_t texture, float u0, float v0, float u1, float v1,
                            UiColor tint) {
    if (tint.a <= 0 || r.width <= 0 || r.height <= 0) return;
    // NaN slips through the comparisons above, which are false for it, so it needs its own test.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
    // The draw list is top-left origin, y down.
    const float h = static_cast<float>(screenHeight_);
    // On a 720 pixel high screen, y 100 with height 50 becomes 570 to 620.
    list_.quads.push_back(UiQuad{r.x, h - r.yMax(), r.xMax(), h - r.y, u0, v0, u1, v1, tint.packed(), texture});
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

bool Graphic::drawRect(UiRect& screenRect) const {
    const RectTransform* rt = rectTransform();
    if (!rt) {
        if (!reportedMissingRect_)
            Log::error("ui object '{}': a graphic needs a RectTransform on its object; not drawn", gameObject().name());
        reportedMissingRect_ = true;
        return false;
    }
    screenRect = rt->screenRect();
    return true;
}

bool Graphic::hitTest(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->containsScreenPoint(screenPoint);
}

}  // namespace sl
