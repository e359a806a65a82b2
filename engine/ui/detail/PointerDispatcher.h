#pragma once
// Turns the frame's touches and mouse presses into pointer events on widgets (see PointerHandler.h
// for the rules) and remembers which object each pointer pressed.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <array>

namespace sl {
class GameObject;
class Graphic;
class InputSystem;
class UiSystem;
struct PointerEvent;
}  // namespace sl

namespace sl::detail {

class PointerDispatcher {
public:
    void dispatch(const UiSystem& ui, const InputSystem& input);
    // Every held press ends as canceled (a scene change, the window losing focus).
    void cancelAll();
    GameObject* pressedObject(int pointerId) const;

private:
    struct Pointer {
        bool down = false;
        int id = 0;
        Ref<GameObject> target;  // empty when the press landed on nothing that listens
        Vector2 last, press;
    };
    Pointer* find(int id);
    const Pointer* find(int id) const;
    void down(const UiSystem& ui, int id, Vector2 position);
    void drag(int id, Vector2 position);
    void up(int id, Vector2 position, bool canceled);
    void dropStaleTargets();

    static constexpr std::size_t kMaxPointers = 12;
    std::array<Pointer, kMaxPointers> pointers_{};
};

}  // namespace sl::detail
