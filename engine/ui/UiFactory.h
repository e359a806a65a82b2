#pragma once
// Making UI objects in code (scene builders, tests): each function creates an object with a
// RectTransform placed by a RectSpec, plus the parts of one widget. The returned references stay
// valid while the object lives.
#include "engine/math/Math.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

#include <string>

namespace sl {

class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Toggle;

struct RectSpec {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};  // anchored position
    Vector2 size{100, 100};  // sizeDelta
    // A rectangle of this size at a point of the parent (anchors = pivot = `at`).
    static RectSpec at(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    // Stretched over the parent with these margins (left, bottom, right, top).
    static RectSpec fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
};

// A root object with a Canvas (and its RectTransform).
Canvas& createCanvas(Engine& engine, std::string name);
// An object with a RectTransform under `parent`.
RectTransform& createUiObject(GameObject& parent, std::string name, const RectSpec& place = {});
Image& createImage(GameObject& parent, std::string name, const RectSpec& place, UiColor color = UiColor::white());
Text& createText(GameObject& parent, std::string name, const RectSpec& place, std::string text, float fontSize = 24,
                 TextAlignment alignment = TextAlignment::MiddleCenter);
// A button: an Image (the face, tinted) and, when `caption` is not empty, a Text child "Text" over it.
Button& createButton(GameObject& parent, std::string name, const RectSpec& place, std::string caption = {},
                     UiColor face = UiColor::white());
// A slider: a background Image child "Background", a "Fill" Image stretched over it and a "Handle".
Slider& createSlider(GameObject& parent, std::string name, const RectSpec& place, float min = 0, float max = 1,
                     float value = 0);
// A toggle: a box Image on the object and a "Checkmark" Image child shown while on.
Toggle& createToggle(GameObject& parent, std::string name, const RectSpec& place, bool isOn = true);

}  // namespace sl
