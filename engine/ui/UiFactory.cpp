/*
 * Builds UI objects from code in layers: createUiObject makes a placed child, createImage and
 * createText add one graphic to it, and the widget functions combine those and wire the parts
 * together. Each object's RectTransform is added and placed before its graphic or widget
 * component. Children take their parent's layer, so a tree started with createCanvas stays on the
 * UI layer unless a parent's layer is changed.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace sl {

namespace {
void applyPlacement(RectTransform& rt, const RectSpec& place) {
    rt.setAnchors(place.anchorMin, place.anchorMax);
    rt.setPivot(place.pivot);
    rt.setSizeDelta(place.size);
    rt.setAnchoredPosition(place.position);
}
}  // namespace

// With anchors on the parent's corners, size is the difference from the parent's size, so margins
// make it negative, and position moves the centre by half the difference of opposite margins. For
// fill(10, 20, 30, 40) in a 200 x 100 parent, size is (-40, -60) and position (-10, -10): the
// result is 160 x 40 with its lower left corner at (10, 20).
RectSpec RectSpec::fill(float left, float bottom, float right, float top) {
    RectSpec s;
    s.anchorMin = {0, 0};
    s.anchorMax = {1, 1};
    s.pivot = {0.5f, 0.5f};
    s.size = {-(left + right), -(bottom + top)};
    s.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return s;
}

Canvas& createCanvas(Engine& engine, std::string name) {
    GameObject& o = engine.createObject(std::move(name));
    o.setLayer(Layers::kUI);
    o.addComponent<RectTransform>();
    return o.addComponent<Canvas>();
}

RectTransform& createUiObject(GameObject& parent, std::string name, const RectSpec& place) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent.transform());
    o.setLayer(parent.layer());
    RectTransform& rt = o.addComponent<RectTransform>();
    applyPlacement(rt, place);
    return rt;
}

Image& createImage(GameObject& parent, std::string name, const RectSpec& place, UiColor color) {
    RectTransform& rt = createUiObject(parent, std::move(name), place);
    return rt.gameObject().addComponent<Image>(color);
}

Text& createText(GameObject& parent, std::string name, const RectSpec& place, std::string text, float fontSize,
                 TextAlignment alignment) {
    RectTransform& rt = createUiObject(parent, std::move(name), place);
    Text& t = rt.gameObject().addComponent<Text>(std::move(text));
    t.fontSize = fontSize;
    t.alignment = alignment;
    return t;
}

Button& createButton(GameObject& parent, std::string name, const RectSpec& place, std::string caption, UiColor face) {
    Image& image = createImage(parent, std::move(name), place, face);
    Button& button = image.gameObject().addComponent<Button>();
    if (!caption.empty()) {
        // Text turns raycastTarget off in its constructor, so the label does not take presses
        // meant for the face.
        Text& label = createText(image.gameObject(), "Text", RectSpec::fill(), std::move(caption));
        label.color = UiColor::black();
    }
    return button;
}

Slider& createSlider(GameObject& parent, std::string name, const RectSpec& place, float min, float max, float value) {
    RectTransform& rt = createUiObject(parent, std::move(name), place);
    GameObject& o = rt.gameObject();
    // Creation order is drawing order among siblings: the fill covers the background and the
    // handle lies over both.
    createImage(o, "Background", RectSpec::fill(), UiColor::bytes(40, 40, 40, 200));
    Image& fill = createImage(o, "Fill", RectSpec::fill(), UiColor::bytes(90, 200, 90));
    // Both anchors have x 0 and y spans 0 to 1, so the handle is 20 units wide and as high as the
    // slider; the slider then moves these anchors with the value.
    Image& handle = createImage(o, "Handle", RectSpec{{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
    Slider& slider = o.addComponent<Slider>();
    slider.setTargetGraphic(&handle);
    slider.setFillRect(fill.rectTransform());
    slider.setHandleRect(handle.rectTransform());
    // The range must come before the value, which is clamped into it: 50 meant for 0 to 100 would
    // end up as 1 under the default range of 0 to 1.
    slider.setRange(min, max);
    slider.setValueWithoutNotify(value);
    return slider;
}

Toggle& createToggle(GameObject& parent, std::string name, const RectSpec& place, bool isOn) {
    Image& box = createImage(parent, std::move(name), place, UiColor::bytes(230, 230, 230));
    Image& check = createImage(box.gameObject(), "Checkmark", RectSpec::fill(6, 6, 6, 6), UiColor::bytes(40, 160, 60));
    Toggle& toggle = box.gameObject().addComponent<Toggle>();
    toggle.setCheckmark(&check);
    // Unlike setIsOn, this updates the checkmark even when isOn equals the default state, and it
    // runs no handlers.
    toggle.setIsOnWithoutNotify(isOn);
    return toggle;
}

}  // namespace sl
