/*
 * Wraps the general UI factory calls in the menu's own look, so panels share colours, fonts and
 * press behaviour. The larger helpers are built from the smaller ones: a button captions itself
 * through menuText, and the loading overlay combines a shade, a title and a slider. Each returns
 * the object it made, so callers can hang children on it or store it.
 */
#include "content/menu/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "game/level/SceneLoadingMng.h"

namespace sl {

Text& menuText(GameObject& parent, std::string name, const RectSpec& place, std::string text, float size,
               TextAlignment alignment, UiColor color, FontStyle style) {
    Text& t = createText(parent, std::move(name), place, std::move(text), size, alignment);
    t.color = color;
    t.fontStyle = style;
    return t;
}

Image& menuBox(GameObject& parent, std::string name, const RectSpec& place) {
    Image& box = createImage(parent, std::move(name), place, menu_style::kBox);
    // A thin accent line along the top edge; it takes no presses.
    createImage(box.gameObject(), "Edge", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3}}, menu_style::kEdge)
        .raycastTarget = false;
    return box;
}

// The Button sits on the same object as its face Image, so callers can fetch that Image to
// recolour it. Callers that pass an empty caption can add their own texts as children.
Button& menuButton(GameObject& parent, std::string name, const RectSpec& place, const UiSprite& face,
                   std::string caption, float fontSize) {
    Image& image = createImage(parent, std::move(name), place);
    image.sprite = face;
    Button& button = image.gameObject().addComponent<Button>();
    if (!caption.empty())
        menuText(image.gameObject(), "Text", RectSpec::fill(8, 4, 8, 4), std::move(caption), fontSize,
                 TextAlignment::MiddleCenter, menu_style::kText, FontStyle::Bold);
    return button;
}

Image& menuIcon(GameObject& parent, std::string name, const RectSpec& place, const UiSprite& sprite) {
    Image& icon = createImage(parent, std::move(name), place);
    icon.sprite = sprite;
    icon.preserveAspect = true;
    // Icons often lie on buttons; letting presses through keeps the whole button face clickable.
    icon.raycastTarget = false;
    return icon;
}

GameObject& menuPanel(GameObject& canvas, std::string name) {
    // The last inset keeps the 84 units of the top bar free, so an open panel does not cover its
    // buttons.
    RectTransform& rt = createUiObject(canvas, std::move(name), RectSpec::fill(0, 0, 0, menu_style::kTopBarHeight));
    rt.gameObject().setActive(false);
    return rt.gameObject();
}

Image& menuShade(GameObject& parent, std::string name, UiColor color) {
    return createImage(parent, std::move(name), RectSpec::fill(), color);
}

GameObject& menuLoadingOverlay(GameObject& parent, std::string name, SceneLoadingMng& loading) {
    Image& shade = menuShade(parent, std::move(name), UiColor(0.03f, 0.04f, 0.06f, 0.94f));
    GameObject& o = shade.gameObject();
    menuText(o, "Title", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {600, 60}}, "LOADING", 40,
             TextAlignment::MiddleCenter, menu_style::kAccent, FontStyle::Bold);
    Slider& bar = createSlider(o, "Progress", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {640, 26}});
    bar.setInteractable(false);  // a read-out, not a control
    // The handle and fill are looked up by name; if either is absent, only that bit of styling is
    // skipped.
    if (GameObject* handle = childObject(bar.gameObject(), "Handle")) handle->setActive(false);
    if (GameObject* fill = childObject(bar.gameObject(), "Fill"))
        if (Image* image = fill->getComponent<Image>()) image->color = menu_style::kAccent;
    // Connects the loader to this bar; a later overlay built with the same loader would take its
    // place.
    loading.m_slider = &bar;
    o.setActive(false);
    return o;
}

}  // namespace sl
