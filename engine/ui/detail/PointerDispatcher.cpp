#include "engine/ui/detail/PointerDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Ui.h"

namespace sl::detail {

namespace {

constexpr std::size_t kMaxHandlers = 8;

struct Handlers {
    std::array<Ref<Component>, kMaxHandlers> items{};
    std::size_t count = 0;
};

// The pointer handlers on one object; with `onlyEnabled`, those active and enabled.
Handlers handlersOn(const GameObject& o, bool onlyEnabled) {
    Handlers h;
    for (const auto& c : o.components()) {
        if (h.count == kMaxHandlers) break;
        if (c->isDestroyed() || !dynamic_cast<PointerHandler*>(c.get())) continue;
        if (onlyEnabled && !c->isActiveAndEnabled()) continue;
        h.items[h.count++] = c.get();
    }
    return h;
}

// Calls `fn` on each handler still alive (and still enabled, with `onlyEnabled`) when its turn comes:
// an earlier handler may have switched a later one off.
template <typename Fn>
void deliver(const Handlers& h, bool onlyEnabled, Fn&& fn) {
    for (std::size_t i = 0; i < h.count; ++i) {
        Component* c = h.items[i].get();
        if (!c || c->isDestroyed() || (onlyEnabled && !c->isActiveAndEnabled())) continue;
        fn(*dynamic_cast<PointerHandler*>(c));
    }
}

}  // namespace

PointerDispatcher::Pointer* PointerDispatcher::find(int id) {
    for (Pointer& p : pointers_)
        if (p.down && p.id == id) return &p;
    return nullptr;
}

const PointerDispatcher::Pointer* PointerDispatcher::find(int id) const {
    for (const Pointer& p : pointers_)
        if (p.down && p.id == id) return &p;
    return nullptr;
}

GameObject* PointerDispatcher::pressedObject(int id) const {
    const Pointer* p = find(id);
    return p ? p->target.get() : nullptr;
}

void PointerDispatcher::down(const UiSystem& ui, int id, Vector2 position) {
    if (find(id)) up(id, position, true);  // a second press without a release: end the first
    Pointer* slot = nullptr;
    for (Pointer& p : pointers_)
        if (!p.down) {
            slot = &p;
            break;
        }
    if (!slot) return;  // more fingers than anyone can use
    *slot = Pointer{true, id, nullptr, position, position};

    // From the topmost graphic up the parents to the first object that listens.
    Graphic* hit = ui.raycast(position);
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        const Handlers h = handlersOn(t->gameObject(), true);
        if (h.count == 0) continue;
        slot->target = &t->gameObject();
        const PointerEvent e{id, position, {}, position, false};
        deliver(h, true, [&](PointerHandler& handler) { handler.onPointerDown(e); });
        return;
    }
}

void PointerDispatcher::drag(int id, Vector2 position) {
    Pointer* p = find(id);
    if (!p || position == p->last) return;
    const PointerEvent e{id, position, position - p->last, p->press, false};
    p->last = position;
    if (GameObject* target = p->target.get())
        deliver(handlersOn(*target, true), true, [&](PointerHandler& h) { h.onDrag(e); });
}

void PointerDispatcher::up(int id, Vector2 position, bool canceled) {
    Pointer* p = find(id);
    if (!p) return;
    const PointerEvent e{id, position, position - p->last, p->press, canceled};
    GameObject* target = p->target.get();
    *p = Pointer{};
    // Every handler hears the release, enabled or not, so none is left thinking it is held.
    if (target) deliver(handlersOn(*target, false), false, [&](PointerHandler& h) { h.onPointerUp(e); });
}

void PointerDispatcher::dropStaleTargets() {
    for (Pointer& p : pointers_) {
        if (!p.down) continue;
        GameObject* target = p.target.get();
        if (!target || target->isDestroyed()) {
            p.target = nullptr;  // nothing left to tell; the pointer still counts as down
        } else if (!target->activeInHierarchy()) {
            const int id = p.id;
            const Vector2 last = p.last;
            up(id, last, true);
        }
    }
}

void PointerDispatcher::cancelAll() {
    for (Pointer& p : pointers_)
        if (p.down) {
            const int id = p.id;
            const Vector2 last = p.last;
            up(id, last, true);
        }
}

void PointerDispatcher::dispatch(const UiSystem& ui, const InputSystem& input) {
    dropStaleTargets();

    // The mouse's left button (its emulated touch in the touch list is skipped below). A captured
    // pointer is the camera's, not the widgets'.
    if (input.pointerCaptured()) {
        if (find(kMousePointerId)) up(kMousePointerId, input.mousePosition(), true);
    } else if (input.mouseButtonPressed(0)) down(ui, kMousePointerId, input.mousePressPosition(0));
    if (find(kMousePointerId)) drag(kMousePointerId, input.mousePosition());
    if (input.mouseButtonReleased(0)) up(kMousePointerId, input.mousePosition(), input.mouseReleaseCanceled());
    if (!input.mouseButtonHeld(0) && !input.mouseButtonReleased(0) && find(kMousePointerId))
        up(kMousePointerId, input.mousePosition(), true);  // let go while nobody watched (focus loss)

    for (const Touch& t : input.touches()) {
        if (t.fromMouse) continue;
        if (t.beganThisFrame) down(ui, t.fingerId, t.startPosition);
        drag(t.fingerId, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            up(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
    }
    // Fingers the touch list no longer has (an unseen release) end as canceled.
    for (Pointer& p : pointers_) {
        if (!p.down || p.id == kMousePointerId) continue;
        bool listed = false;
        for (const Touch& t : input.touches()) listed = listed || (!t.fromMouse && t.fingerId == p.id);
        if (!listed) {
            const int id = p.id;
            const Vector2 last = p.last;
            up(id, last, true);
        }
    }
}

}  // namespace sl::detail
