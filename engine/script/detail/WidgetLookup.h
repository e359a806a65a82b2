#pragma once
// Finding a widget by its path: the names of the objects from the canvas down, joined by '/'
// ("Menu/Shop/Buy"). A bare name ("Buy") also finds a widget when exactly one widget has it.
#include "engine/math/Math.h"

#include <functional>
#include <string>
#include <string_view>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace sl::detail {

struct WidgetLookup {
    enum class Result { Active, Inactive, Missing, Ambiguous };
    Result result = Result::Missing;
    GameObject* object = nullptr;  // Active and Inactive
    Vector2 centre;                // Active: the middle of its rectangle, screen pixels, y up
    std::string problem;           // every result but Active: what is wrong, for the script's error
};

// Active means the object is active in the hierarchy and its canvas is enabled.
WidgetLookup findWidget(Engine& engine, std::string_view path);

// Calls `visit` with every UI object (each object under a top canvas, the canvas's own object
// included) in drawing order, with its path and whether it is active (see above). Objects waiting
// for removal are left out.
void forEachWidget(const Engine& engine, const std::function<void(GameObject&, const std::string& path, bool active)>& visit);

}  // namespace sl::detail
