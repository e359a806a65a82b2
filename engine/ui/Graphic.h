#pragma once
// Something a UI object draws (an image, a text, the radar), and what pointers hit.
//
// A graphic draws into its object's RectTransform (it needs one; without it nothing is drawn and
// one error is logged). Its colour is `color` times the tint its widget state applies (a button's
// pressed or disabled tint, see Selectable.h). With raycastTarget set, the graphic's rectangle takes
// pointer presses for its object (PointerHandler.h); a fully transparent image still does, which is
// how invisible touch areas are made.
#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTypes.h"

namespace sl {

class RectTransform;
namespace detail {
class FontAtlas;
}

// What a graphic draws with. Rectangles are screen pixels, origin bottom left, y up.
class UiDrawContext {
public:
    UiDrawContext(UiDrawList& list, detail::FontAtlas& font, int screenWidth, int screenHeight)
        : list_(list), font_(font), screenWidth_(screenWidth), screenHeight_(screenHeight) {}
    // A quad showing `sprite` over `screenRect`, tinted; fully transparent quads are skipped.
    void addQuad(const UiRect& screenRect, const UiSprite& sprite, UiColor tint);
    // The same with explicit texture coordinates (u0, v0 at the top left).
    void addQuad(const UiRect& screenRect, std::uint32_t texture, float u0, float v0, float u1, float v1, UiColor tint);
    detail::FontAtlas& font() { return font_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Screen pixels per canvas unit of the canvas being drawn: the scale at which its graphics sit
    // when nothing under it is scaled. Text rasterises at this scale and stretches its quads for
    // any scale an animation adds, so a zoom does not make new glyphs every frame.
    float canvasScale() const { return canvasScale_; }
    void setCanvasScale(float scale) { canvasScale_ = scale; }

private:
    UiDrawList& list_;
    detail::FontAtlas& font_;
    int screenWidth_, screenHeight_;
    float canvasScale_ = 1;
};

class Graphic : public Component {
public:
    UiColor color = UiColor::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;  // nullptr when the object has none
    UiColor stateTint() const { return stateTint_; }
    void setStateTint(UiColor tint) { stateTint_ = tint; }
    UiColor drawColor() const { return color * stateTint_; }

    // Appends this graphic's quads. Called by the UI system in drawing order.
    virtual void draw(UiDrawContext& ctx) = 0;
    // True when the screen point is on this graphic (its rectangle by default).
    virtual bool hitTest(Vector2 screenPoint) const;

protected:
    // The rectangle to draw in, or false (logged once) when the object has no RectTransform.
    bool drawRect(UiRect& screenRect) const;

private:
    UiColor stateTint_ = UiColor::white();
    mutable bool reportedMissingRect_ = false;
};

}  // namespace sl
