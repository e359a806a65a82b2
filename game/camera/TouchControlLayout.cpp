/*
 * Keeps the defaults captured at registration apart from the record of the player's changes. An
 * edit goes into the record first and then through apply(), which works out positions, sizes and
 * alphas from the defaults again, so repeated calls do not add up. A control registered after the
 * first frame stays where it is until the next apply().
 */
#include "game/camera/TouchControlLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sl {

// The reference points into the controls vector, so it holds only until the next addControl, which
// may move the elements; fill in sameSize before that.
TouchControlLayout::Control& TouchControlLayout::addControl(std::string name, RectTransform& rect) {
    Control c;
    c.name = std::move(name);
    c.rect = &rect;
    c.defaultPosition = rect.anchoredPosition();
    c.defaultSize = rect.sizeDelta();
    addTinted(rect.gameObject());
    controls.push_back(std::move(c));
    return controls.back();
}

void TouchControlLayout::addTinted(GameObject& object) {
    std::vector<Graphic*> graphics;
    object.getComponentsInChildren<Graphic>(graphics, true);
    // The present alpha becomes the base that opacity multiplies: a graphic at 0.5 under an
    // opacity of 0.8 shows at 0.4.
    for (Graphic* g : graphics) tints_.push_back({g, g->color.a});
}

TouchControlLayout::Control* TouchControlLayout::find(std::string_view name) {
    for (Control& c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

TouchLayout::Place TouchControlLayout::placeOf(const Control& control) const {
    auto it = layout.places.find(control.name);
    // An untouched control reads as its default place at scale 1. moveControl and setScale start
    // from this, so resizing a control that was never moved records its default position as well.
    return it != layout.places.end() ? it->second : TouchLayout::Place{control.defaultPosition, 1};
}

void TouchControlLayout::apply() {
    for (const Control& c : controls) {
        RectTransform* rect = c.rect.get();
        if (!rect) continue;
        const TouchLayout::Place place = placeOf(c);
        rect->setAnchoredPosition(place.position);
        rect->setSizeDelta(c.defaultSize * place.scale);
        for (const Ref<RectTransform>& part : c.sameSize)
            if (RectTransform* p = part.get()) p->setSizeDelta(c.defaultSize * place.scale);
    }
    for (const Tint& t : tints_)
        if (Graphic* g = t.graphic.get()) g->color.a = t.alpha * layout.opacity;
}

void TouchControlLayout::moveControl(const Control& control, Vector2 canvasDelta) {
    TouchLayout::Place place = placeOf(control);
    place.position += canvasDelta;
    layout.places[control.name] = place;
    apply();
}

void TouchControlLayout::setScale(const Control& control, float scale) {
    TouchLayout::Place place = placeOf(control);
    place.scale = mathf::clamp(scale, TouchLayout::kMinScale, TouchLayout::kMaxScale);
    layout.places[control.name] = place;
    apply();
}

float TouchControlLayout::scaleOf(const Control& control) const { return placeOf(control).scale; }

void TouchControlLayout::setOpacity(float opacity) {
    layout.opacity = mathf::clamp(opacity, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity);
    apply();
}

void TouchControlLayout::resetToDefault() {
    // Emptying the record is enough, because placeOf then falls back to the defaults. The file
    // keeps the old layout until save() is called.
    layout = TouchLayout{};
    apply();
}

bool TouchControlLayout::save() const { return !file.empty() && layout.save(file); }

void TouchControlLayout::onFirstFrame() {
    // A path set before the first frame wins over the service's.
    if (file.empty())
        if (const TouchLayoutFile* where = engine().service<TouchLayoutFile>()) file = where->path;
    if (!file.empty()) TouchLayout::load(file, layout);
    apply();
}

void TouchControlLayout::describeState(StateOut& out) const {
    out.add("opacity", layout.opacity);
    out.add("moved", static_cast<int>(layout.places.size()));
}

}  // namespace sl
