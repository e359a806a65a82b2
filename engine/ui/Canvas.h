#pragma once
// The root of a UI tree: a screen-space layer drawn over the 3D scene.
//
// Put a Canvas on a root object (it adds the object's RectTransform when missing and drives it: the
// canvas's rectangle is the whole screen, its origin the bottom left corner). Widgets are objects
// under it, each with a RectTransform. The canvas scales its contents with the screen:
// - ConstantPixelSize: scaleFactor() = constantScaleFactor;
// - ScaleWithScreenSize: the layout is made for `referenceResolution` (1280 x 720, a landscape
//   phone) and scaled to the screen, matching its width (matchWidthOrHeight 0), its height (1) or a
//   blend between the two (interpolated in log space, so 0.5 treats a wider and a taller screen
//   alike).
// Canvas units are screen pixels / scaleFactor(). Canvases draw in sortOrder (higher on top; equal
// orders in the order they were enabled).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace sl {

class RectTransform;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 width .. 1 height
    float constantScaleFactor = 1.0f;
    int sortOrder = 0;

    // The scale of the last layout (screen pixels per canvas unit).
    float scaleFactor() const { return scaleFactor_; }
    Vector2 screenSize() const { return screenSize_; }
    // The scale for a screen size under the rules above (bad sizes give 1).
    float scaleFactorFor(Vector2 screenSize) const;

    // Recomputes the scale for this screen size and re-places the whole tree. The UI system calls it
    // every frame; call it after changing the fields above to see the change at once.
    void refresh(Vector2 screenSize);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    float scaleFactor_ = 1;
    Vector2 screenSize_{0, 0};
    bool registered_ = false;
};

}  // namespace sl
