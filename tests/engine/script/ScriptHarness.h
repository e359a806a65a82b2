#pragma once
// A small engine for running play scripts in tests: the script runner first, then the input and UI
// systems (the order the game uses), a preference store in memory, and two scenes to wait for.
// Scripts run at a fixed 1/60 s per frame; what they print is kept in `out` and `err`.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/script/Script.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiFactory.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sl::test {

// Records the pointer events its widget receives.
class PointerProbe : public Component, public PointerHandler {
public:
    struct Event {
        char type;  // 'd'own, 'm'ove (drag), 'u'p
        int frame;
        Vector2 position, delta;
    };
    std::vector<Event> events;
    void onPointerDown(const PointerEvent& e) override { record('d', e); }
    void onDrag(const PointerEvent& e) override { record('m', e); }
    void onPointerUp(const PointerEvent& e) override { record('u', e); }

private:
    void record(char type, const PointerEvent& e) { events.push_back({type, engine().time().frameCount, e.position, e.delta}); }
};

// The test scene: canvas "Menu" (1280 x 720, scale 1) with
//   Play    button, centre (640, 460), caption "Play"; a click counts and may open "Level"
//   Shop    button, centre (640, 360), caption "Shop", not interactable
//   Volume  slider 0..1 at 0.25, 400 x 40, centre (640, 260)
//   Pad     image with a PointerProbe, 200 x 200, centre (240, 360)
//   Options inactive panel with a button Back (caption "Back")
// and canvas "Hidden HUD" (its Canvas disabled) with a button "Fire".
struct TestMenu {
    Button* play = nullptr;
    Button* shop = nullptr;
    Button* back = nullptr;
    Slider* volume = nullptr;
    PointerProbe* pad = nullptr;
    GameObject* options = nullptr;
    std::vector<int> playClickFrames;
    int shopClicks = 0, backClicks = 0;
    std::vector<float> volumeChanges;
    bool playOpensLevel = false;
};

struct ScriptHarness {
    explicit ScriptHarness(std::string_view scriptText, bool withStore = true);

    // Steps frames until the frame in which the script finished, or maxFrames; returns the runner's
    // exit code, or -1 when it never finished.
    int run(int maxFrames = 1200);
    void step() { engine.step(1.0f / 60.0f); }

    // The JSON lines of `out`, parsed; a line that is not JSON fails the test.
    std::vector<nlohmann::json> lines() const;
    std::vector<nlohmann::json> dumps(std::string_view kind) const;

    TestMenu& buildMenu();

    TestMenu menu;
    Engine engine;
    MemoryPreferenceStore prefs;
    std::ostringstream out, err;
    ScriptRunner* runner = nullptr;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace sl::test
