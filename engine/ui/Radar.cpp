/*
 * Projects tagged world objects onto a disc and draws them as dots. draw() paints the disc,
 * shownDots() gathers the dots through radarPoint(), and the RectTransform maps them to the
 * screen. radarPoint() uses the centre already held and does not search for one, so findCenter()
 * has to run before it, as shownDots() and draw() make sure.
 */
#include "engine/ui/Radar.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <algorithm>

namespace sl {

void Radar::setCenter(Transform* c) { center_ = c ? &c->gameObject() : nullptr; }

Transform* Radar::center() const {
    GameObject* o = center_.get();
    return o ? &o->transform() : nullptr;
}

Transform* Radar::findCenter() {
    // A centre already held wins, whether setCenter() gave it or an earlier search found it; the
    // tag is searched when the handle comes back empty.
    if (Transform* c = center()) return c;
    if (centerTag.empty()) return nullptr;
    GameObject* found = engine().findWithTag(centerTag);
    if (found) center_ = found;
    return found ? &found->transform() : nullptr;
}

void Radar::show() { gameObject().setActive(true); }
void Radar::hide() { gameObject().setActive(false); }
bool Radar::shown() const { return gameObject().activeInHierarchy(); }

bool Radar::radarPoint(const Vector3& world, Vector2& out) const {
    const Transform* c = center();
    const RectTransform* rt = rectTransform();
    if (!c || !rt || range <= 0) return false;
    const Vector3 offset = world - c->position();
    Vector2 flat{offset.x, offset.z};
    if (rotateWithCenter) {
        Vector3 f = c->forward();
        Vector2 forward = Vector2{f.x, f.z}.normalized();
        // Facing straight up or down leaves no direction on the ground, so world +z stands in.
        if (forward == Vector2{}) forward = {0, 1};
        const Vector2 right{forward.y, -forward.x};
        // Facing +x gives forward (1, 0) and right (0, -1), so an object 10 units towards +x lands
        // at (0, 10), straight up.
        flat = {Vector2::dot(flat, right), Vector2::dot(flat, forward)};
    }
    const UiRect r = rt->rect();
    const float radius = std::min(r.width, r.height) * 0.5f;
    // In a 200 x 200 rectangle with range 40 the radius is 100, so 10 world units become 25 canvas
    // units.
    Vector2 p = flat * (radius / range);
    const bool inside = flat.magnitude() <= range;
    if (!inside && clampToEdge) p = p.normalized() * radius;
    out = p;
    return inside || clampToEdge;
}

float Radar::discRadius() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return 0;
    const UiRect r = rt->rect();
    return std::min(r.width, r.height) * 0.5f;
}

void Radar::shownDots(std::vector<RadarDot>& out) {
    out.clear();
    if (!shown() || !findCenter()) return;
    for (const RadarBlipStyle& style : blips) {
        scratch_.clear();
        engine().findAllWithTag(style.tag, scratch_);
        for (GameObject* o : scratch_) {
            Vector2 p;
            // The dot points into blips, so it is valid only until that vector is changed. An
            // object whose tag two styles share gets a dot for both.
            if (o->activeInHierarchy() && radarPoint(o->transform().position(), p)) out.push_back({&style, p});
        }
    }
}

void Radar::draw(UiDrawContext& ctx) {
    UiRect screen;
    if (!drawRect(screen)) return;
    UiSystem* ui = engine().system<UiSystem>();
    if (!ui) return;
    const UiSprite disc = ui->circleSprite();
    const RectTransform* rt = rectTransform();
    const Vector2 scale = rt->pixelScale();
    const UiColor tint = stateTint() * color;
    const Vector2 middle = rt->localPointToScreenPoint(rt->rect().center());
    // The shorter side keeps the disc round in a rectangle that is not square.
    const float side = std::min(screen.width, screen.height);
    ctx.addQuad({middle.x - side * 0.5f, middle.y - side * 0.5f, side, side}, disc, backgroundColor * tint);

    auto dot = [&](Vector2 localFromCentre, float size, UiColor c) {
        const Vector2 p = rt->localPointToScreenPoint(rt->rect().center() + localFromCentre);
        const float w = size * scale.x, h = size * scale.y;
        ctx.addQuad({p.x - w * 0.5f, p.y - h * 0.5f, w, h}, disc, c * tint);
    };
    if (findCenter()) {
        shownDots(dots_);
        for (const RadarDot& d : dots_) dot(d.point, d.style->size, d.style->color);
        // Added last so that it lies over the other dots.
        dot({}, centerSize, centerColor);
    }
}

}  // namespace sl
