// The `dump ui` line: every active UI object, as a player sees it.
#include "engine/core/Engine.h"
#include "engine/script/detail/StateDumps.h"
#include "engine/script/detail/WidgetLookup.h"
#include "engine/ui/Ui.h"

#include <fmt/format.h>

namespace sl::detail {

namespace {

// Only enabled components count: a disabled graphic draws nothing, a disabled button takes nothing.
template <typename T>
T* enabledComponent(const GameObject& object) {
    // All components of the type are fetched, because the first may be disabled while a later one
    // is enabled.
    std::vector<T*> found;
    object.getComponents<T>(found);
    for (T* c : found)
        if (c->enabled()) return c;
    return nullptr;
}

// The widget an object is, most specific first: what the player presses, then what is drawn.
std::string kindOf(const GameObject& object) {
    // The first match wins, so an object with both a Button and an Image is a "Button". Button
    // derives from Selectable, so the general Selectable test has to come after it.
    if (enabledComponent<Button>(object)) return "Button";
    if (enabledComponent<Toggle>(object)) return "Toggle";
    if (enabledComponent<Slider>(object)) return "Slider";
    if (enabledComponent<Selectable>(object)) return "Selectable";
    if (enabledComponent<VirtualButtonControl>(object)) return "VirtualButton";
    if (enabledComponent<Canvas>(object)) return "Canvas";
    if (enabledComponent<Text>(object)) return "Text";
    if (enabledComponent<Image>(object)) return "Image";
    if (enabledComponent<Radar>(object)) return "Radar";
    if (enabledComponent<Graphic>(object)) return "Graphic";
    // None of the types above is present and enabled, as on an object that only groups or places
    // others.
    return "Rect";
}

const char* alignmentName(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft: return "UpperLeft";
        case TextAlignment::UpperCenter: return "UpperCenter";
        case TextAlignment::UpperRight: return "UpperRight";
        case TextAlignment::MiddleLeft: return "MiddleLeft";
        case TextAlignment::MiddleCenter: return "MiddleCenter";
        case TextAlignment::MiddleRight: return "MiddleRight";
        case TextAlignment::LowerLeft: return "LowerLeft";
        case TextAlignment::LowerCenter: return "LowerCenter";
        case TextAlignment::LowerRight: return "LowerRight";
    }
    return "UpperLeft";
}

// Eight digits with leading zeros kept, so a packed value of 0xFF00FF reads "#00FF00FF".
std::string colourText(UiColor c) { return fmt::format("#{:08X}", c.packed()); }

Json widgetEntry(GameObject& object, const std::string& path) {
    // Every key but "rect" is written for each widget, with null where it does not apply, so a
    // reader can count on the key being there.
    Json item;
    item["path"] = path;
    item["kind"] = kindOf(object);

    // A label is its own text; a button or toggle shows the first label among its children.
    const Text* label = enabledComponent<Text>(object);
    // The object's own enabled Text comes first; the children are searched only for something
    // selectable, so a plain panel does not report the text of a label inside it.
    if (!label && enabledComponent<Selectable>(object)) label = firstTextInChildren(object);
    item["text"] = label ? Json(label->text) : Json(nullptr);

    const Selectable* selectable = enabledComponent<Selectable>(object);
    item["interactable"] = selectable ? Json(selectable->interactable()) : Json(nullptr);

    // The type of "value" follows the widget: a number for a slider, true or false for a toggle,
    // null for the rest. An object with both reports the slider.
    if (const Slider* slider = enabledComponent<Slider>(object)) item["value"] = readableNumber(slider->value());
    else if (const Toggle* toggle = enabledComponent<Toggle>(object)) item["value"] = toggle->isOn();
    else item["value"] = nullptr;

    const Graphic* graphic = enabledComponent<Graphic>(object);
    item["colour"] = graphic ? Json(colourText(graphic->drawColor())) : Json(nullptr);
    const Image* image = enabledComponent<Image>(object);
    // The name is tested as well as the image, because a JSON string cannot be built from a null
    // pointer.
    item["sprite"] = image && image->sprite.name ? Json(image->sprite.name) : Json(nullptr);
    // This follows `label`, so a button reports the alignment of its caption.
    item["alignment"] = label ? Json(alignmentName(label->alignment)) : Json(nullptr);

    // The order is x, y, width, height; without a RectTransform the key is left out.
    if (const RectTransform* rect = object.getComponent<RectTransform>()) {
        const UiRect r = rect->screenRect();
        item["rect"] = Json::array({readableNumber(r.x), readableNumber(r.y), readableNumber(r.width),
                                    readableNumber(r.height)});
    }
    return item;
}

}  // namespace

// Succeeds in every case: with no active widget, "widgets" is an empty array. The signature
// matches fillProfileDump, so fillDump can return either result directly.
bool fillUiDump(Engine& engine, Json& line, std::string& /*problem*/) {
    Json widgets = Json::array();
    forEachWidget(engine, [&](GameObject& object, const std::string& path, bool active) {
        // The walk also visits inactive objects, which findWidget needs, so they are filtered out
        // here.
        if (active) widgets.push_back(widgetEntry(object, path));
    });
    line["widgets"] = std::move(widgets);
    return true;
}

}  // namespace sl::detail
