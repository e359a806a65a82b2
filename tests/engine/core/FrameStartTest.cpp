// A system's frame start comes after every system's input and before the components' first frames.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sl {
namespace {

// Shared by the systems and the component, so their calls land in one sequence that can be
// compared as a whole.
std::vector<std::string> g_calls;

struct SystemRecorder : EngineSystem {
    std::string name;
    explicit SystemRecorder(std::string n) : name(std::move(n)) {}
    void onInput(Engine&) override { g_calls.push_back(name + " input"); }
    void onFrameStart(Engine&) override { g_calls.push_back(name + " start"); }
};

struct Newcomer : Component {
    void onFirstFrame() override { g_calls.push_back("first frame"); }
};

TEST(FrameStart, ComesAfterAllInputAndBeforeFirstFrames) {
    // The list is global and outlives a test run, so leftovers must go first.
    g_calls.clear();
    Engine engine;
    engine.addSystem(std::make_unique<SystemRecorder>("a"));
    engine.addSystem(std::make_unique<SystemRecorder>("b"));
    engine.createObject("o").addComponent<Newcomer>();
    engine.step(1.0f / 60.0f);
    // Two systems are needed: with one, running input and start system by system would look the
    // same as finishing all input first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a input", "b input", "a start", "b start", "first frame"}));
}

}  // namespace
}  // namespace sl
