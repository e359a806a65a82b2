/*
 * Works out where UI rectangles sit inside their parents and converts between their own space and
 * screen pixels. Setters ignore non-finite values, store the field and run applyLayout(), which
 * writes the transform's local position and walks down the children. Sizes are not stored: size()
 * and rect() are derived from the parents on request. Screen conversions go through the transform,
 * so they depend on the layout having been applied.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {
Vector2 times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void RectTransform::setAnchorMin(Vector2 v) {
    if (!finite(v)) return;
    anchorMin_ = v;
    applyLayout();
}

void RectTransform::setAnchorMax(Vector2 v) {
    if (!finite(v)) return;
    anchorMax_ = v;
    applyLayout();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    if (!finite(min) || !finite(max)) return;
    anchorMin_ = min;
    anchorMax_ = max;
    applyLayout();
}

void RectTransform::setPivot(Vector2 v) {
    if (!finite(v)) return;
    pivot_ = v;
    applyLayout();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    if (!finite(v)) return;
    anchoredPosition_ = v;
    applyLayout();
}

void RectTransform::setSizeDelta(Vector2 v) {
    if (!finite(v)) return;
    sizeDelta_ = v;
    applyLayout();
}

void RectTransform::setSize(Vector2 size) {
    const Vector2 parent = parentRect().size();
    // With anchors 0 to 1 across a 400 wide parent, asking for 300 stores a sizeDelta of -100. The
    // size is held as a difference, so it changes again if such a parent is resized.
    setSizeDelta(size - times(anchorMax_ - anchorMin_, parent));
}

void RectTransform::stretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    applyLayout();
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRectTransform();
    // Without a parent rectangle the anchors contribute nothing and the size is sizeDelta alone.
    const Vector2 parentSize = parent ? parent->size() : Vector2{};
    return times(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
}

UiRect RectTransform::rect() const {
    const Vector2 s = size();
    // A 100 x 40 rectangle with pivot (0.5, 0) spans x -50 to 50 and y 0 to 40.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

UiRect RectTransform::parentRect() const {
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : UiRect{};
}

Canvas* RectTransform::canvas() const {
    return const_cast<RectTransform*>(this)->transform().root().gameObject().getComponent<Canvas>();
}

Vector2 RectTransform::anchorReference() const {
    const UiRect p = parentRect();
    // Parent space has its origin at the parent's pivot, so the fractions are measured from
    // p.min(), not from zero.
    const Vector2 regionMin = p.min() + times(anchorMin_, p.size());
    const Vector2 regionMax = p.min() + times(anchorMax_, p.size());
    // For a parent spanning x -200 to 200, anchors 0.25 and 0.75 mark -100 to 100; pivot 0 then
    // gives -100 and pivot 0.5 gives 0.
    return regionMin + times(regionMax - regionMin, pivot_);
}

void RectTransform::placeSelf() {
    const Vector2 local = anchorReference() + anchoredPosition_;
    Transform& t = transform();
    const Vector3& now = t.localPosition();
    // The transform is written only when x or y differs, and z is kept because the layout does not
    // own it.
    if (now.x != local.x || now.y != local.y) t.setLocalPosition({local.x, local.y, now.z});
}

void RectTransform::applyLayout() {
    placeSelf();
    // Children's anchor regions depend on this size and pivot, so they must follow. A child
    // without a RectTransform ends the walk on its branch.
    for (Transform* child : transform().children())
        if (auto* r = child->gameObject().getComponent<RectTransform>()) r->applyLayout();
}

Vector2 RectTransform::screenPosition() const {
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

Vector2 RectTransform::localPointToScreenPoint(Vector2 local) const {
    const Vector3 p = transform().transformPoint({local.x, local.y, 0});
    return {p.x, p.y};
}

bool RectTransform::screenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    const Vector3 s = transform().lossyScale();
    // A scale this close to zero cannot be inverted to a usable point.
    if (std::fabs(s.x) < 1e-8f || std::fabs(s.y) < 1e-8f) return false;
    const Vector3 p = transform().inverseTransformPoint({screen.x, screen.y, transform().position().z});
    local = {p.x, p.y};
    return true;
}

UiRect RectTransform::screenRect() const {
    const UiRect r = rect();
    const Vector2 a = localPointToScreenPoint(r.min());
    const Vector2 b = localPointToScreenPoint(r.max());
    const Vector2 c = localPointToScreenPoint({r.x, r.yMax()});
    const Vector2 d = localPointToScreenPoint({r.xMax(), r.y});
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::setScreenPosition(Vector2 screen) {
    const Transform* parent = transform().parent();
    // With no parent, local space is already screen space.
    Vector2 inParent = screen;
    if (parent) {
        const Vector3 s = parent->lossyScale();
        if (std::fabs(s.x) < 1e-8f || std::fabs(s.y) < 1e-8f) return false;
        const Vector3 p = parent->inverseTransformPoint({screen.x, screen.y, parent->position().z});
        inParent = {p.x, p.y};
    }
    // placeSelf() adds the reference back, so it is taken off here: a target of 30 with reference
    // -100 gives an anchored position of 130.
    setAnchoredPosition(inParent - anchorReference());
    return true;
}

bool RectTransform::containsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Testing in local space follows the object's rotation and scale, unlike the bounds from
    // screenRect().
    return screenPointToLocalPoint(screen, local) && rect().contains(local);
}

Vector2 RectTransform::pixelScale() const {
    const Vector3 s = transform().lossyScale();
    // A mirrored object still reports a positive scale, so sizes multiplied by it stay positive.
    return {std::fabs(s.x), std::fabs(s.y)};
}

}  // namespace sl
