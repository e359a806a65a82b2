#pragma once
// An engine with an input system and the default bindings, stepped one frame at a time.
#include "engine/core/Engine.h"
#include "game/player/DefaultBindings.h"
#include "engine/input/Input.h"

#include <memory>

namespace sl::testing {

struct InputRig {
    Engine engine;
    InputSystem& input;
    explicit InputRig(InputBindings bindings = defaultBindings())
        : input(engine.addSystem(std::make_unique<InputSystem>(std::move(bindings)))) {}
    void frame() { engine.step(1.0f / 60.0f); }
};

}  // namespace sl::testing
