#pragma once
// The menu as the game runs it, headless: an engine with input, UI and the null renderer, the shipped
// text assets, a recording preference store, the "Start" scene (profile object, then the menu),
// "StoryScene" and stand-ins for the maps. Widgets are pressed through the touch path, as a finger
// would press them.
#include "tests/game/profile/ProfileFixture.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/ManualAdNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sl {
class GameSetting;
class StartCanvas;
}  // namespace sl

namespace sl::testing {

class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

class MenuTest : public ProfileTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    RecordingUrlOpener urls;
    NullAudioDevice audio;
    ManualAdNetwork ads;
    // Runs in the "Start" scene between the profile object and the menu (a test's own set-up).
    std::function<void(GameSetting&)> beforeMenu;
    // Later openings of the menu in a run hide the splash at once and offer no tutorial; most tests
    // start there.
    bool splashAlreadyShown = true;

    void SetUp() override;
    void TearDown() override;

    Engine& engine() { return *engine_; }
    // Ends this run of the game and starts another on the same preference store.
    void restartGame();

    // Opens "Start" and runs its first frames; true when the menu screen started.
    bool openMenu();
    // The live profile and menu screen; a missing one ends the test with a failure.
    GameSetting& profile();
    StartCanvas& menu();

    // The object with this name anywhere in the open scenes (hidden ones too), or nullptr.
    GameObject* find(const std::string& name);
    // The same, but a missing object ends the test with a failure naming it.
    GameObject& object(const std::string& name);
    template <typename T>
    T& widget(const std::string& name) {
        T* c = object(name).getComponent<T>();
        if (!c) throw std::runtime_error("'" + name + "' lacks the component the test needs");
        return *c;
    }

    // A finger taps the middle of the object's rectangle; fails when something else is on top there.
    ::testing::AssertionResult tap(const std::string& name);
    ::testing::AssertionResult tap(GameObject& target);
    ::testing::AssertionResult tapAt(GameObject& target, Vector2 fraction);
    void frames(int n) { engine_->runFrames(n, kFrame); }
    void seconds(float s) { engine_->runSeconds(s, kFrame); }

    // Opens the menu with this money and these guns, and the gun panel on `gun`; the store's
    // record of writes starts empty after it.
    void showGun(int money, const std::string& guns, const std::string& gun) {
        store.setInt("Money", money);
        store.setString("Gun", guns);
        ASSERT_TRUE(openMenu());
        ASSERT_TRUE(tap("Button_Guns"));
        ASSERT_TRUE(tap("Tile_" + gun));
        store.writes.clear();
    }

    // The first text under an object, e.g. a button's caption.
    std::string caption(const std::string& name);
    std::vector<std::string> storeWritesOf(const std::string& key) const;

private:
    void startEngine();
    std::unique_ptr<Engine> engine_;
    int nextFinger_ = 1;
};

}  // namespace sl::testing
