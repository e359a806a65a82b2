#include "LevelTouchFixture.h"

#include "engine/ui/Slider.h"
#include "game/level/DialogCanvas.h"
#include "game/player/AnimStates.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace sl;
using sl::testing::LevelTouchTest;

namespace {

// The camera rig's yaw in each scene dump of a play script's output.
std::vector<double> dumpedYaws(const std::string& output) {
    std::vector<double> yaws;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("dump", "") != "scene") continue;
        for (const auto& o : j["objects"])
            if (o.contains("state") && o["state"].contains("CameraRig")) yaws.push_back(o["state"]["CameraRig"]["yaw"]);
    }
    return yaws;
}

// The world position of the object at `path` in each scene dump.
std::vector<Vector3> dumpedPositions(const std::string& output, const std::string& path) {
    std::vector<Vector3> at;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("dump", "") != "scene") continue;
        for (const auto& o : j["objects"])
            if (o["path"] == path) at.push_back({o["position"][0], o["position"][1], o["position"][2]});
    }
    return at;
}

}  // namespace

TEST_F(LevelTouchTest, APlayScriptDragsTheStickAndThePlayerWalks) {
    // The first wave brings the player in; then the thumb pushes the stick up for a second.
    const char* script = R"(
wait 8s
dump scene
drag Touch_Controls/Stick_Area 0 150 60
dump scene
quit 0
)";
    openLevel(script);
    for (int i = 0; i < 1200 && !engine->quitRequested(); ++i) step();
    ASSERT_TRUE(engine->quitRequested()) << scriptErrors.str();
    EXPECT_EQ(scriptErrors.str(), "");
    const std::string player = rig().target->name();
    const std::vector<Vector3> at = dumpedPositions(scriptOut.str(), player);
    ASSERT_EQ(at.size(), 2u) << "the player is in play at both dumps";
    Vector3 walked = at[1] - at[0];
    walked.y = 0;
    EXPECT_GT(walked.magnitude(), 0.5f) << "the player walked";
}

TEST_F(LevelTouchTest, APlayScriptDragsTheLookFieldAndTheYawTurnsAsTheSensitivityGives) {
    const char* script = R"(
wait 10
dump scene
drag Touch_Controls/Look_Area 200 0 10
dump scene
quit 0
)";
    // The stored look speed: 0 is the tuned speed, +0.25 twice it, -0.5 a quarter of it.
    for (auto [stored, degrees] : {std::pair{0.0f, 20.0}, std::pair{0.25f, 40.0}, std::pair{-0.5f, 5.0}}) {
        SCOPED_TRACE(stored);
        store.setFloat("Sensitive", stored);
        scriptOut.str("");
        openLevel(script);
        for (int i = 0; i < 600 && !engine->quitRequested(); ++i) step();
        ASSERT_TRUE(engine->quitRequested()) << scriptErrors.str();
        EXPECT_EQ(scriptErrors.str(), "");
        const std::vector<double> yaws = dumpedYaws(scriptOut.str());
        ASSERT_EQ(yaws.size(), 2u) << scriptOut.str();
        // With the defaults 10 pixels of drag are one degree at the tuned speed.
        EXPECT_NEAR(yaws[1] - yaws[0], degrees, 1e-3);
    }
}

TEST_F(LevelTouchTest, ThePauseSliderAndTheAimSettingChangeTheTurnOfTheSameDrag) {
    openLevel();
    DialogCanvas& dialogs = *GameManager::Instance->m_Dialog_Canvas;
    Slider* look = dialogs.m_Slider_Sensitive.get();
    ASSERT_NE(look, nullptr);
    auto turnOf = [&](float pixels) {
        const float before = rig().yaw();
        const Vector2 at = centreOf("Touch_Controls", "Look_Area");
        input->injectTouchBegin(1, at);
        step();
        input->injectTouchMove(1, at + Vector2{pixels, 0});
        step();
        input->injectTouchEnd(1, at + Vector2{pixels, 0});
        step();
        return rig().yaw() - before;
    };
    look->setValue(1.0f);  // the slider's top: four times the tuned speed
    EXPECT_NEAR(turnOf(50), 20.0f, 1e-3f);
    look->setValue(0.5f);
    EXPECT_NEAR(turnOf(50), 5.0f, 1e-3f);

    Slider* aim = widget("DialogCanvas", "Slider_Sensitive_Aim")->getComponent<Slider>();
    aim->setValue(0.25f);  // stored -0.25: half the speed while aiming
    EXPECT_FLOAT_EQ(store.getFloat(GameConfig::m_PrefKeys_Sensitive_Aim), -0.25f);
    EXPECT_FLOAT_EQ(profile->m_Float_Sensitive_Aim, -0.25f);
    // Aiming as the player's input would set it.
    GameObject& player = *rig().target;
    AnimStates* states = player.getComponent<AnimStates>();
    if (!states) states = &player.addComponent<AnimStates>();
    states->Aiming = true;
    EXPECT_NEAR(turnOf(50), 2.5f, 1e-3f);
    states->Aiming = false;
    EXPECT_NEAR(turnOf(50), 5.0f, 1e-3f);
}

TEST_F(LevelTouchTest, TheStickMovesTheAxesAndTheButtonsPressWhatThePlayerReads) {
    openLevel();
    // The stick appears where the thumb lands on the left third.
    const Vector2 thumb{250, 250};
    input->injectTouchBegin(1, thumb);
    step();
    EXPECT_TRUE(widget("Touch_Controls", "Stick_Background")->activeSelf());
    input->injectTouchMove(1, thumb + Vector2{0, 400});
    step();
    EXPECT_FLOAT_EQ(input->axis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0.0f);
    // Sideways, the push also moves along cover: right on "CoverRight", left on "CoverLeft".
    input->injectTouchMove(1, thumb + Vector2{-60, 0});
    step();
    step();
    EXPECT_NEAR(input->axis("Horizontal"), -0.5f, 1e-4f);
    EXPECT_NEAR(input->axis("CoverLeft"), -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(input->axis("CoverRight"), 0.0f);
    input->injectTouchEnd(1, thumb);
    step();
    EXPECT_FLOAT_EQ(input->axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(input->axis("CoverLeft"), 0.0f) << "the released stick lets go of the cover axes too";
    EXPECT_FALSE(widget("Touch_Controls", "Stick_Background")->activeSelf());
    // A cover axis set from elsewhere (a play script's `axis`) holds while the stick rests.
    input->registerAxis("CoverRight").update(1);
    step(10);
    EXPECT_FLOAT_EQ(input->axis("CoverRight"), 1.0f);
    input->registerAxis("CoverRight").update(0);

    struct Case {
        const char* widget;
        std::vector<const char*> buttons;
    } cases[] = {{"Button_Fire", {"Fire1"}},         {"Button_Aim", {"Zoom"}},
                 {"Button_Cover", {"TakeCover"}},    {"Button_Jump", {"Jump", "Climb", "Interact"}},
                 {"Button_Reload", {"Reload"}},      {"Button_Sprint", {"Sprint"}},
                 {"Button_Switch", {"NextWeapon"}}, {"Button_Shoulder", {"Fire4"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        input->injectTouchBegin(2, centreOf("Touch_Controls", c.widget));
        step();
        for (const char* b : c.buttons) EXPECT_TRUE(input->buttonHeld(b)) << b;
        input->injectTouchEnd(2, {});
        step();
        for (const char* b : c.buttons) EXPECT_FALSE(input->buttonHeld(b)) << b;
    }
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(LevelTouchTest, EveryControlIsThumbSizedOnAWindowAndOnAWidePhone) {
    // At least 8 mm across on a 1280 x 720 screen of 5.5 inches and on a 2400 x 1080 one of 6.7.
    struct Screen {
        int width, height;
        float diagonalInches;
    } screens[] = {{1280, 720, 5.5f}, {2400, 1080, 6.7f}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.width);
        openLevel();
        ui->setScreenSize(s.width, s.height);
        input->setScreenSize(s.width, s.height);
        step();
        const float dpi = std::hypot(static_cast<float>(s.width), static_cast<float>(s.height)) / s.diagonalInches;
        const float minPixels = 8.0f / 25.4f * dpi;
        for (const char* name : {"Button_Fire", "Button_Aim", "Button_Cover", "Button_Jump", "Button_Reload",
                                 "Button_Sprint", "Button_Switch", "Button_Shoulder", "Stick_Hint"}) {
            const UiRect r = widget("Touch_Controls", name)->getComponent<RectTransform>()->screenRect();
            EXPECT_GE(std::min(r.width, r.height), minPixels) << name;
            EXPECT_GE(r.x, 0.0f) << name;
            EXPECT_LE(r.xMax(), static_cast<float>(s.width)) << name;
            EXPECT_GE(r.y, 0.0f) << name;
            EXPECT_LE(r.yMax(), static_cast<float>(s.height)) << name;
        }
        // No two controls overlap, so a thumb never presses two.
        std::vector<UiRect> rects;
        for (const char* name : {"Button_Fire", "Button_Aim", "Button_Cover", "Button_Jump", "Button_Reload",
                                 "Button_Sprint", "Button_Switch", "Button_Shoulder", "Button_Pause", "Gun_Panel"}) {
            GameObject* o = widget("Touch_Controls", name);
            if (!o) o = widget("LevelScreen", name);
            rects.push_back(o->getComponent<RectTransform>()->screenRect());
        }
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const bool apart = rects[i].xMax() <= rects[j].x || rects[j].xMax() <= rects[i].x ||
                                   rects[i].yMax() <= rects[j].y || rects[j].yMax() <= rects[i].y;
                EXPECT_TRUE(apart) << i << " and " << j << " overlap";
            }
        // Looking at the screen the level is also the rig's business: a drag turns as far on both.
        const float gain = rig().m_lookGain;
        EXPECT_NEAR(gain, 720.0f / static_cast<float>(s.height), 1e-4f);
    }
}
