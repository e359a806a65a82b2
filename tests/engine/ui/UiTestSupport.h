#pragma once
// An engine with the input and UI systems (in the order the game adds them), one canvas at the
// reference resolution, and helpers that drive fingers and the mouse a frame at a time.
#include "engine/core/Engine.h"
#include "game/player/DefaultBindings.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiFactory.h"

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

}  // namespace sl::testing
