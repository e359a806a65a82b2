/*
 * Runs the start menu in an engine of its own and drives it with injected touches. The engine's
 * services are members of the fixture, so stored values outlive restartGame while scenes and
 * objects do not. Starting the engine only registers the scenes; openMenu loads Start, whose
 * builder creates the profile, applies the test's settings and then builds the menu. Store values
 * and beforeMenu therefore have to be set before openMenu. Objects are found by name, and each tap
 * first proves that the touch would reach its target.
 */
#include "MenuFixture.h"

#include "content/menu/MenuScene.h"
#include "content/scenes/ProfileObject.h"
#include "game/ads/AdsController.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

namespace sl::testing {

void MenuTest::SetUp() {
    ProfileTest::SetUp();
    startEngine();
}

void MenuTest::TearDown() {
    // The engine goes first, because its services point at members that the base fixture may
    // reset.
    engine_.reset();
    ProfileTest::TearDown();
}

void MenuTest::restartGame() {
    // Destroys the old engine before the next is built; the assignment in startEngine alone would
    // let the two overlap, along with their objects.
    engine_.reset();
    startEngine();
}

void MenuTest::startEngine() {
    engine_ = std::make_unique<Engine>();
    Engine& engine = *engine_;
    input = &engine.addSystem(std::make_unique<InputSystem>());
    ui = &engine.addSystem(std::make_unique<UiSystem>());
    engine.addSystem(std::make_unique<RenderSystem>());
    engine.setService<TextAssets>(&assets);
    engine.setService<PreferenceStore>(&store);
    engine.setService<UrlOpener>(&urls);
    engine.setService<AudioDevice>(&audio);
    engine.setService<AdNetwork>(&ads);
    engine.registerScene("Start", [this](Engine& e) {
        GameSetting& profile = createProfileObject(e);
        // A profile from an earlier load can still be the Instance, and then the settings must go
        // to that one and not to the newly created object.
        if (GameSetting* live = GameSetting::Instance.get(); live && live != &profile) {
            // max marks the splash as shown without lowering a count that is already higher.
            if (splashAlreadyShown && live->m_AdsController) live->m_AdsController->count = std::max(1, live->m_AdsController->count);
            if (splashAlreadyShown) live->m_Tutorial_Offered = true;
            if (beforeMenu) beforeMenu(*live);
        } else {
            if (splashAlreadyShown && profile.m_AdsController) profile.m_AdsController->count = 1;
            if (splashAlreadyShown) profile.m_Tutorial_Offered = true;
            if (beforeMenu) beforeMenu(profile);
        }
        buildMenu(e);
    });
    engine.registerScene("StoryScene", buildStoryScene);
    // Each map is a scene with a single named object, enough to check which scene became active.
    for (const char* map : {"Level-Factory", "Level_Factory_2", "Desert"})
        engine.registerScene(map, [map](Engine& e) { e.createObject(std::string("Map ") + map); });
}

bool MenuTest::openMenu() {
    engine_->loadScene("Start");
    frames(3);
    return StartCanvas::Instance.get() != nullptr;
}

GameSetting& MenuTest::profile() {
    GameSetting* p = GameSetting::Instance.get();
    if (!p) throw std::runtime_error("there is no profile");
    return *p;
}

StartCanvas& MenuTest::menu() {
    StartCanvas* m = StartCanvas::Instance.get();
    if (!m) throw std::runtime_error("the menu screen is not running");
    return *m;
}

GameObject* MenuTest::find(const std::string& name) {
    // Takes the first match and skips destroyed objects still in the list. Hidden objects are
    // found too, so tests can check that a panel is inactive.
    for (const auto& o : engine_->objects())
        if (!o->isDestroyed() && o->name() == name) return o.get();
    return nullptr;
}

GameObject& MenuTest::object(const std::string& name) {
    GameObject* o = find(name);
    if (!o) throw std::runtime_error("no object named '" + name + "'");
    return *o;
}

::testing::AssertionResult MenuTest::tap(const std::string& name) {
    GameObject* o = find(name);
    if (!o) return ::testing::AssertionFailure() << "no object named '" << name << "'";
    return tap(*o);
}

::testing::AssertionResult MenuTest::tap(GameObject& target) { return tapAt(target, {0.5f, 0.5f}); }

::testing::AssertionResult MenuTest::tapAt(GameObject& target, Vector2 fraction) {
    // Brings the rectangles up to date, since the touch point is computed from them: fraction 0.5
    // of a width of 40 at x = 100 gives 120.
    ui->layoutNow();
    RectTransform* rt = target.getComponent<RectTransform>();
    if (!rt) return ::testing::AssertionFailure() << "'" << target.name() << "' is not a UI object";
    if (!target.activeInHierarchy()) return ::testing::AssertionFailure() << "'" << target.name() << "' is hidden";
    const UiRect r = rt->screenRect();
    const Vector2 point{r.x + r.width * fraction.x, r.y + r.height * fraction.y};
    Graphic* hit = ui->raycast(point);
    bool onTarget = false;
    // The topmost graphic may be a label or picture inside the target, so its parents are searched
    // as well; anything else means the target is covered.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &target) onTarget = true;
    if (!onTarget)
        return ::testing::AssertionFailure() << "tapping '" << target.name() << "' hits '"
                                             << (hit ? hit->gameObject().name() : std::string("nothing")) << "'";
    const int finger = nextFinger_++;
    // Begin and end get a frame each, so that the press and the release are seen one after the
    // other.
    input->injectTouchBegin(finger, point);
    frames(1);
    input->injectTouchEnd(finger, point);
    frames(1);
    return ::testing::AssertionSuccess();
}

std::string MenuTest::caption(const std::string& name) {
    Text* t = firstTextInChildren(object(name));
    if (!t) throw std::runtime_error("'" + name + "' has no text");
    return t->text;
}

// Returns the key once per write, so the size of the result is the number of times it was stored.
std::vector<std::string> MenuTest::storeWritesOf(const std::string& key) const {
    std::vector<std::string> out;
    for (const std::string& k : store.writes)
        if (k == key) out.push_back(k);
    return out;
}

}  // namespace sl::testing
