#pragma once
// An engine with the input and UI systems (in the order the game adds them), one canvas at the
// reference resolution, and helpers that drive fingers and the mouse a frame at a time.
#include "engine/core/Engine.h"
#include "game/player/DefaultBindings.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiFactory.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sl::testing {

struct UiRig {
    Engine engine;
    InputSystem& input;
    UiSystem& ui;
    Canvas& canvas;
    GameObject& root;

    explicit UiRig(UiOptions options = {})
        : input(engine.addSystem(std::make_unique<InputSystem>(defaultBindings()))),
          ui(engine.addSystem(std::make_unique<UiSystem>(std::move(options)))),
          canvas(createCanvas(engine, "Canvas")),
          root(canvas.gameObject()) {}

    void frame() { engine.step(1.0f / 60.0f); }
    // A finger down, held still for a frame, and lifted.
    void tap(Vector2 p, std::int64_t finger = 1) {
        input.injectTouchBegin(finger, p);
        frame();
        input.injectTouchEnd(finger, p);
        frame();
    }
    void fingerDown(Vector2 p, std::int64_t finger = 1) {
        input.injectTouchBegin(finger, p);
        frame();
    }
    void fingerMove(Vector2 p, std::int64_t finger = 1) {
        input.injectTouchMove(finger, p);
        frame();
    }
    void fingerUp(Vector2 p, std::int64_t finger = 1) {
        input.injectTouchEnd(finger, p);
        frame();
    }
    void click(Vector2 p) {
        input.injectMouseMove(p);
        input.injectMouseButton(0, true);
        frame();
        input.injectMouseButton(0, false);
        frame();
    }
};

// Records the pointer events its object receives, as "down@x,y", "drag@x,y", "up@x,y" ("cancel@" for
// a canceled release).
struct PointerLog : Component, PointerHandler {
    std::vector<std::string>* log;
    std::string id;
    PointerLog(std::vector<std::string>* l, std::string name) : log(l), id(std::move(name)) {}
    static std::string at(const char* what, const std::string& who, const PointerEvent& e) {
        return who + ":" + what + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
               std::to_string(static_cast<int>(e.position.y));
    }
    void onPointerDown(const PointerEvent& e) override { log->push_back(at("down", id, e)); }
    void onDrag(const PointerEvent& e) override { log->push_back(at("drag", id, e)); }
    void onPointerUp(const PointerEvent& e) override { log->push_back(at(e.canceled ? "cancel" : "up", id, e)); }
};

// Bounds of the font-atlas quads (texture 1) of a draw list, in the draw list's top-left pixels.
struct Ink {
    int quads = 0;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    float centreX() const { return (x0 + x1) * 0.5f; }
    float centreY() const { return (y0 + y1) * 0.5f; }
};
inline Ink inkOf(const UiDrawList& list) {
    Ink ink;
    for (const UiQuad& q : list.quads) {
        if (q.texture != 1) continue;
        ++ink.quads;
        ink.x0 = std::min(ink.x0, q.x0);
        ink.y0 = std::min(ink.y0, q.y0);
        ink.x1 = std::max(ink.x1, q.x1);
        ink.y1 = std::max(ink.y1, q.y1);
    }
    return ink;
}

}  // namespace sl::testing
