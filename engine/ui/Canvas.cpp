/*
 * Fits a canvas to the screen and registers it with the UI system while it is enabled. onCreate
 * adds a RectTransform if there is none, since refresh does nothing without one; onEnable
 * registers the canvas and lays it out at once. refresh takes the scale from scaleFactorFor and
 * sizes the rectangle to match.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <cmath>

namespace sl {

float Canvas::scaleFactorFor(Vector2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return std::isfinite(constantScaleFactor) && constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    // Written as a negation so that NaN, which fails every comparison, also falls back to 1.
    if (!(screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1.0f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = mathf::clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f);
    // Blending logarithms lets opposite ratios cancel: 1600x300 against 800x600 gives 1 and -1, so
    // a match of 0.5 yields scale 1, where averaging 2 and 0.5 would give 1.25.
    return std::exp2(mathf::lerp(logWidth, logHeight, match));
}

void Canvas::refresh(Vector2 screen) {
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    screenSize_ = screen;
    scaleFactor_ = scaleFactorFor(screen);
    Transform& t = transform();
    if (t.localPosition() != Vector3::zero()) t.setLocalPosition(Vector3::zero());
    if (t.localRotation() != Quaternion::identity()) t.setLocalRotation(Quaternion::identity());
    const Vector3 scale{scaleFactor_, scaleFactor_, 1};
    // Setters run only on a difference, so a refresh at an unchanged size leaves these values
    // alone.
    if (t.localScale() != scale) t.setLocalScale(scale);
    // The canvas's rectangle is the screen in canvas units, with its origin at the bottom left.
    const Vector2 size = screen / scaleFactor_;
    if (rt->anchorMin() != Vector2{} || rt->anchorMax() != Vector2{}) rt->setAnchors({}, {});
    if (rt->pivot() != Vector2{}) rt->setPivot({});
    if (rt->anchoredPosition() != Vector2{}) rt->setAnchoredPosition({});
    if (rt->sizeDelta() != size) rt->setSizeDelta(size);
    rt->applyLayout();
}

void Canvas::onCreate() {
    if (transform().parent())
        Log::warn("canvas '{}': not a root object; it is placed as if it were one", gameObject().name());
    if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

void Canvas::onEnable() {
    UiSystem* ui = engine().system<UiSystem>();
    if (!ui) {
        Log::error("canvas '{}': no UI system in the engine; nothing under it is drawn or pressed",
                   gameObject().name());
        return;
    }
    ui->addCanvas(*this);
    // Set only after addCanvas, so onDisable skips removal when no UI system was found.
    registered_ = true;
    refresh({static_cast<float>(ui->screenWidth()), static_cast<float>(ui->screenHeight())});
}

void Canvas::onDisable() {
    if (!registered_) return;
    if (UiSystem* ui = engine().system<UiSystem>()) ui->removeCanvas(*this);
    registered_ = false;
}

}  // namespace sl
