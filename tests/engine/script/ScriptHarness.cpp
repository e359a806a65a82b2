/*
 * Builds the engine that script tests drive and reads back what the script printed. The
 * constructor adds the systems and scenes, buildMenu() creates widgets whose callbacks record into
 * menu, run() steps frames, and lines() and dumps() parse the text collected in out. The callbacks
 * capture this, so a harness must stay where it was built.
 */
#include "ScriptHarness.h"

#include <gtest/gtest.h>

namespace sl::test {

ScriptHarness::ScriptHarness(std::string_view scriptText, bool withStore) {
    runner = &engine.addSystem(std::make_unique<ScriptRunner>(parseScript(scriptText, "test.script"), out, err));
    input = &engine.addSystem(std::make_unique<InputSystem>());
    ui = &engine.addSystem(std::make_unique<UiSystem>());
    if (withStore) engine.setService<PreferenceStore>(&prefs);
    engine.registerScene("Start", [](Engine& e) { e.createObject("Menu Camera").setTag("MainCamera"); });
    engine.registerScene("Level", [](Engine& e) {
        GameObject& player = e.createObject("Player");
        player.setTag("Player");
        player.transform().setPosition({1.5f, 0, -2});
        // A local offset: in world space the gun is at (1.5, 0, -2) + (0, 1, 0.5) = (1.5, 1,
        // -1.5), which scene dumps show.
        e.createObject("Gun", &player.transform()).transform().setLocalPosition({0, 1, 0.5f});
    });
}

TestMenu& ScriptHarness::buildMenu() {
    GameObject& canvas = createCanvas(engine, "Menu").gameObject();
    menu.play = &createButton(canvas, "Play", RectSpec::at({0.5f, 0.5f}, {0, 100}, {200, 60}), "Play");
    menu.play->onClick.add([this] {
        menu.playClickFrames.push_back(engine.time().frameCount);
        if (menu.playOpensLevel) engine.loadScene("Level");
    });
    menu.shop = &createButton(canvas, "Shop", RectSpec::at({0.5f, 0.5f}, {0, 0}, {200, 60}), "Shop");
    menu.shop->setInteractable(false);
    menu.shop->onClick.add([this] { ++menu.shopClicks; });
    menu.volume = &createSlider(canvas, "Volume", RectSpec::at({0.5f, 0.5f}, {0, -100}, {400, 40}), 0, 1, 0.25f);
    menu.volume->onValueChanged.add([this](float v) { menu.volumeChanges.push_back(v); });
    Image& pad = createImage(canvas, "Pad", RectSpec::at({0.5f, 0.5f}, {-400, 0}, {200, 200}));
    menu.pad = &pad.gameObject().addComponent<PointerProbe>();
    menu.options = &createUiObject(canvas, "Options", RectSpec::fill()).gameObject();
    menu.back = &createButton(*menu.options, "Back", RectSpec::at({0.5f, 0.5f}, {300, 0}, {120, 60}), "Back");
    menu.back->onClick.add([this] { ++menu.backClicks; });
    menu.options->setActive(false);

    Canvas& hud = createCanvas(engine, "Hidden HUD");
    createButton(hud.gameObject(), "Fire", RectSpec::at({1, 0}, {-100, 100}, {120, 120}), "Fire");
    hud.setEnabled(false);
    return menu;
}

int ScriptHarness::run(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // The check follows the step, so a script that ends in its first frame takes one step, and
        // maxFrames 0 gives -1 without any.
        step();
        if (runner->finished()) return runner->exitCode();
    }
    return -1;
}

std::vector<nlohmann::json> ScriptHarness::lines() const {
    std::vector<nlohmann::json> parsed;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) {
        // The false turns off exceptions: a bad line becomes a discarded value, which fails the
        // test but is still added, so indices keep matching the printed lines.
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not a JSON line: " << line;
        parsed.push_back(std::move(j));
    }
    return parsed;
}

std::vector<nlohmann::json> ScriptHarness::dumps(std::string_view kind) const {
    std::vector<nlohmann::json> found;
    // The whole output is parsed again on each call, so a later call also sees what was printed
    // since.
    for (auto& j : lines())
        if (j.contains("dump") && j["dump"] == kind) found.push_back(j);
    return found;
}

}  // namespace sl::test
