// The windowed loop under a virtual display: how it ends, the game's focus and mute hooks, the
// fullscreen keys and the screenshot's failure path. Window events are posted to the loop's queue
// from inside a frame, as the desktop would deliver them.
#include "Picture.h"
#include "ShownOnDisplay.h"
#include "VirtualDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/app/AppWindow.h"
#include "engine/render/Render.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <functional>
#include <string>
#include <vector>

using namespace sl;

namespace {

// Runs `act` in the per-frame update with the frame number (1 = the first frame).
struct FrameScript : Component {
    std::function<void(int)> act;
    int frames = 0;
    explicit FrameScript(std::function<void(int)> a) : act(std::move(a)) {}
    void onUpdate() override { act(++frames); }
};

WindowOptions smallWindow() {
    WindowOptions o;
    o.width = 320;
    o.height = 200;
    o.vsync = false;
    o.graphicsPreset = "low";
    return o;
}

void postWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

void postKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

bool isFullscreen() { return (SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

}  // namespace

TEST(WindowLoop, EndsWithTheGamesExitCodeOrZeroWhenTheWindowCloses) {
    SL_REQUIRE_DISPLAY();
    {
        Engine e;
        auto& script = e.createObject("script").addComponent<FrameScript>([&](int frame) {
            if (frame == 3) e.requestQuit(7);
        });
        EXPECT_EQ(runWindowed(e, smallWindow()), 7);
        EXPECT_EQ(script.frames, 3);
        ASSERT_NE(e.system<RenderSystem>(), nullptr) << "the loop added a renderer";
        EXPECT_TRUE(e.system<RenderSystem>()->headless()) << "and took its window away when it closed";
    }
    {
        Engine e;
        auto& script = e.createObject("script").addComponent<FrameScript>([](int frame) {
            if (frame == 2) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
        EXPECT_EQ(runWindowed(e, smallWindow()), 0);
        EXPECT_EQ(script.frames, 2);
    }
}

TEST(WindowLoop, LosingFocusPausesAndMutesThroughTheGamesHooks) {
    SL_REQUIRE_DISPLAY();
    Engine e;
    std::vector<std::string> calls;
    WindowOptions o = smallWindow();
    o.onFocusChanged = [&](bool focused) { calls.push_back(focused ? "focus" : "pause"); };
    o.onAudioMuted = [&](bool muted) { calls.push_back(muted ? "mute" : "unmute"); };
    e.createObject("script").addComponent<FrameScript>([&](int frame) {
        if (frame == 2) postWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 3) postWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // no news: no second call
        if (frame == 4) postWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame == 6) e.requestQuit(0);
    });
    EXPECT_EQ(runWindowed(e, o), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "mute", "focus", "unmute"}));
}

TEST(WindowLoop, F11AndAltEnterToggleDesktopFullscreen) {
    SL_REQUIRE_DISPLAY();
    Engine e;
    std::vector<bool> seen;
    e.createObject("script").addComponent<FrameScript>([&](int frame) {
        seen.push_back(isFullscreen());
        if (frame == 1) postKey(SDLK_F11);
        if (frame == 3) postKey(SDLK_RETURN, KMOD_LALT);
        if (frame == 5) postKey(SDLK_RETURN);  // Enter alone is the game's
        if (frame == 7) e.requestQuit(0);
    });
    EXPECT_EQ(runWindowed(e, smallWindow()), 0);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false, false, false}));
}

TEST(WindowLoop, AScreenshotThatCannotBeWrittenEndsWithAnError) {
    SL_REQUIRE_DISPLAY();
    test::TempDir dir;
    const std::filesystem::path blocker = dir.path / "not-a-folder";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    Engine e;
    WindowOptions o = smallWindow();
    o.screenshotPath = (blocker / "shot.png").string();
    o.screenshotFrame = 2;
    Log::resetCounters();
    EXPECT_EQ(runWindowed(e, o), 1);
    EXPECT_GE(Log::errorCount(), 1u);
    EXPECT_NE(Log::recentProblems().back().find("shot.png"), std::string::npos);
}

TEST(WindowLoop, TheScreenshotIsTheSizeOfTheDrawable) {
    SL_REQUIRE_DISPLAY();
    test::TempDir dir;
    Engine e;
    WindowOptions o = smallWindow();
    o.screenshotPath = (dir.path / "sub" / "shot.png").string();
    o.screenshotFrame = 1;
    EXPECT_EQ(runWindowed(e, o), 0);
    const test::Picture p = test::Picture::load(o.screenshotPath);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 200);
}

TEST(WindowLoop, AScreenshotAskedForInTheFrameTheGameQuitsIsStillWritten) {
    SL_REQUIRE_DISPLAY();
    test::TempDir dir;
    const std::string path = (dir.path / "last.png").string();
    const std::filesystem::path blocker = dir.path / "not-a-folder";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    Engine e;
    std::vector<std::pair<bool, std::string>> outcomes;
    e.createObject("script").addComponent<FrameScript>([&](int frame) {
        if (frame != 2) return;
        requestScreenshot(path, [&](bool written, const std::string& problem) { outcomes.emplace_back(written, problem); });
        requestScreenshot((blocker / "x.png").string(), [&](bool written, const std::string& problem) { outcomes.emplace_back(written, problem); });
        e.requestQuit(5);
    });
    EXPECT_EQ(runWindowed(e, smallWindow()), 5);
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].first);
    EXPECT_FALSE(outcomes[1].first);
    EXPECT_NE(outcomes[1].second.find("folder"), std::string::npos) << outcomes[1].second;
    EXPECT_EQ(test::Picture::load(path).width, 320);
}

// Unpaced, a frame is handed to the device and shown only when the next one first draws into the
// window, so the device finishes it while the next frame updates; paced and early, it is shown at
// once. Either way a screenshot reads the frame just drawn.
TEST(WindowLoop, AnUnpacedFrameIsShownAfterTheNextUpdateAndAPacedOneAtOnce) {
    SL_REQUIRE_DISPLAY();
    const Rgba colours[] = {Rgba::hex(0xC02020), Rgba::hex(0x20C040), Rgba::hex(0x2040C0)};
    auto near = [](const Rgba& a, const Rgba& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    struct Case {
        int framesPerSecond;
        int framesBehind;  // how many frames old the picture on the display is during an update
    };
    // Paced at 10 a second: each frame here takes a few milliseconds, so even a loaded machine is early.
    for (const Case c : {Case{0, 2}, Case{10, 1}}) {
        SCOPED_TRACE(c.framesPerSecond);
        test::TempDir dir;
        Engine e;
        e.time().targetFrameRate = c.framesPerSecond;
        RenderSystem* renderer = &e.addSystem(std::make_unique<RenderSystem>());
        std::vector<int> shownFrames;  // per update from the fourth frame on: which frame the display shows
        e.createObject("script").addComponent<FrameScript>([&](int frame) {
            if (frame >= 4) {
                const std::optional<Rgba> shown = test::shownOnDisplay(160, 100);
                int which = -1;
                for (int back = 1; back <= 3 && shown; ++back)
                    if (near(*shown, colours[(frame - back) % 3])) which = frame - back;
                shownFrames.push_back(frame - which);
            }
            Palette p;
            p.skyHorizon = colours[frame % 3];  // the window's clear colour when there is no 3D view
            renderer->setPalette(p);
        });
        WindowOptions o = smallWindow();
        o.screenshotPath = (dir.path / "shot.png").string();
        o.screenshotFrame = 8;
        EXPECT_EQ(runWindowed(e, o), 0);
        EXPECT_EQ(shownFrames, std::vector<int>(5, c.framesBehind));
        const test::Picture picture = test::Picture::load(o.screenshotPath);
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(near(picture.at(160, 100), colours[8 % 3]));
    }
}
