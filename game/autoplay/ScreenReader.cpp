/*
 * Answers questions about the screen by widget path. Text, number, bar and radar readers all go
 * through showing(), which takes the widget from a path cache, scans the tree when the path is
 * unknown, and tests visibility afresh on each call. Radar dots are copied once per frame and then
 * filtered by tag. Cached widgets and frame marks belong to one scene, so forget() resets them
 * together.
 */
#include "game/autoplay/ScreenReader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/script/detail/WidgetLookup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"


namespace sl {
namespace {

// Only a canvas on the topmost object decides; one nested lower is passed over, and a tree with no
// canvas at its root counts as enabled.
bool canvasEnabled(const GameObject& widget) {
    for (const Transform* t = &widget.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().getComponent<Canvas>(); c && !t->parent()) return c->isActiveAndEnabled();
    return true;
}

}  // namespace

void ScreenReader::forget() {
    widgets_.clear();
    // Far enough back that the next miss may scan at once, even at frame 0.
    scannedAtFrame_ = -1000;
    dotsFrame_ = -1;
    dotsRadar_ = nullptr;
}

void ScreenReader::scan() {
    // A glance over the whole screen's widget tree: at most twice a second, and only when a path
    // is asked for that was not seen before.
    const int frame = engine_.time().frameCount;
    // After a scan at frame 100, a miss at frame 129 returns without walking the tree; one at 130
    // walks it again.
    if (frame - scannedAtFrame_ < 30) return;
    scannedAtFrame_ = frame;
    detail::forEachWidget(engine_, [&](GameObject& object, const std::string& path, bool) { widgets_[path] = &object; });
}

GameObject* ScreenReader::showing(std::string_view path) {
    auto it = widgets_.find(path);
    if (it == widgets_.end() || !it->second.get()) {
        scan();
        // The scan may have added entries and rehashed the map, so the old iterator can't be
        // reused.
        it = widgets_.find(path);
        if (it == widgets_.end()) return nullptr;
    }
    // The widget can still be gone here: a scan held back by the frame limit leaves a dead entry
    // in place.
    GameObject* o = it->second.get();
    if (!o || !o->activeInHierarchy() || !canvasEnabled(*o)) return nullptr;
    return o;
}

Vector2 ScreenReader::centreOf(GameObject& widget) const {
    const RectTransform* rect = widget.getComponent<RectTransform>();
    return rect ? rect->screenRect().center() : Vector2{};
}

bool ScreenReader::interactable(GameObject& widget) const {
    const Selectable* s = widget.getComponent<Selectable>();
    return !s || s->interactable();
}

std::string ScreenReader::textOf(std::string_view path) {
    GameObject* o = showing(path);
    if (!o) return {};
    const Text* t = o->getComponent<Text>();
    return t ? t->text : std::string{};
}

int ScreenReader::numberOf(std::string_view path, int fallback) {
    const std::string text = textOf(path);
    int value = 0;
    bool any = false;
    for (char c : text) {
        // Everything but digits is skipped, so "1,250" gives 1250 and a minus sign is lost.
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
            // Stopping here keeps the sum inside an int: at most 100000000 goes into the next
            // step, which gives at most 1000000009.
            if (value > 100000000) break;
        }
    }
    return any ? value : fallback;
}

bool ScreenReader::barOf(std::string_view path, float& value, float& max) {
    GameObject* o = showing(path);
    const Slider* s = o ? o->getComponent<Slider>() : nullptr;
    if (!s) return false;
    value = s->value();
    max = s->maxValue();
    return true;
}

std::vector<std::string> ScreenReader::showingUnder(std::string_view parentPath, std::string_view prefix) {
    std::vector<std::string> out;
    const std::string start = std::string(parentPath) + "/";
    // This walks the tree on every call, outside the scan limit, and caches what it finds so that
    // showing() knows the returned paths at once.
    detail::forEachWidget(engine_, [&](GameObject& object, const std::string& path, bool active) {
        if (active && path.starts_with(start) && std::string_view(object.name()).starts_with(prefix)) {
            widgets_[path] = &object;
            out.push_back(path);
        }
    });
    return out;
}

bool ScreenReader::radarDots(std::string_view tag, std::vector<Vector2>& out, float& radius, float& range) {
    // Cleared before the radar is looked for, so on false the list is empty while radius and range
    // keep the caller's values.
    out.clear();
    GameObject* o = showing("LevelScreen/Radar");
    Radar* radar = o ? o->getComponent<Radar>() : nullptr;
    if (!radar) return false;
    // One look at the radar a frame, whichever dots are asked for.
    if (const int frame = engine_.time().frameCount; frame != dotsFrame_ || radar != dotsRadar_) {
        radar->shownDots(dots_);
        dotsFrame_ = frame;
        dotsRadar_ = radar;
    }
    for (const RadarDot& d : dots_)
        if (d.style->tag == tag) out.push_back(d.point);
    radius = radar->discRadius();
    range = radar->range;
    return true;
}

}  // namespace sl
