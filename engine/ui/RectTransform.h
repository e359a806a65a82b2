#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle.
//
// Units are canvas units: screen pixels divided by the canvas's scale factor (Canvas.h). Points and
// rectangles have their origin at the bottom left, y up. Placement, as every layout does it:
// - the anchors (anchorMin, anchorMax: 0 .. 1 of the parent's rectangle, (0,0) its bottom left)
//   mark a region of the parent; equal anchors mark a point;
// - the size is the anchor region's size plus sizeDelta (so with equal anchors sizeDelta is the size);
// - the pivot (0 .. 1 of this rectangle) sits at anchoredPosition from the anchor reference point,
//   which is the point of the anchor region at the pivot's fractions.
// The UI object's core Transform carries the result: its local position is the pivot's position in
// the parent's space (the layout writes it; x and y are the layout's), so world positions of UI
// objects are screen pixels (the canvas's transform scales canvas units to pixels). Local scale on
// a UI object scales it about its pivot; rotation is not drawn.
//
// Setting a field re-places this rectangle and its children at once, so screen positions read right
// after a change are current. The UI system also re-places every canvas each frame.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiTypes.h"

namespace sl {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void setSize(Vector2 size);
    // Fills the parent: anchors (0,0)-(1,1), no margins.
    void stretchToParent();

    Vector2 size() const;  // canvas units
    // This rectangle in its own space: the pivot is the origin.
    UiRect rect() const;
    // The rectangle of the parent object in the parent's space (a zero rectangle for a top object).
    UiRect parentRect() const;
    RectTransform* parentRectTransform() const;
    Canvas* canvas() const;  // the canvas at the root of this UI tree, or nullptr

    // Screen pixels, origin bottom left, y up.
    Vector2 screenPosition() const;  // the pivot
    UiRect screenRect() const;       // the bounds of the rectangle on screen
    Vector2 localPointToScreenPoint(Vector2 local) const;
    // The screen point in this rectangle's space (pivot at the origin). Returns false (and leaves
    // `local` alone) only when the object's scale is degenerate.
    bool screenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool containsScreenPoint(Vector2 screen) const;
    // Moves the rectangle (its anchored position) so that its pivot lands on this screen point: a
    // floating stick under a finger, a bar over a character's head. False when the parent's scale
    // is degenerate.
    bool setScreenPosition(Vector2 screen);
    // Screen pixels per canvas unit along x and y (the canvas scale times any local scales).
    Vector2 pixelScale() const;

    // Re-places this rectangle in its parent, then its children.
    void applyLayout();

    void onCreate() override { applyLayout(); }

private:
    void placeSelf();
    // The point of the parent's rectangle the anchored position is measured from, in the parent's space.
    Vector2 anchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace sl
