// Loading controllers: every bad entry is reported with the file and the entry, and replaced by a safe
// default; what is sound still loads.
#include "AnimFixture.h"

#include <filesystem>
#include <fstream>

using namespace animtest;

namespace {

// Each test writes a small controller as JSON text, loads it and checks the outcome in two places:
// the problem count kept on the controller and the messages in the log. The bad-entry cases go
// through parse, which clears the log first so that one case's messages cannot satisfy the next.
// Later tests also put a damaged controller on the hero and run frames, or go through the
// animation system to load from disk.
struct LoadFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        addClip({"Idle", 1, true, {{"Chest", {0, 0, 0}}}});
        // The clip carries a curve for "Busy", which none of the parameter lists here declares, so
        // playing it in a state counts as a problem. Controllers meant to load cleanly use Idle
        // instead.
        addClip({"Walk", 1, true, {{"Chest", {0, 10, 0}}}, {}, {curve("Busy", {{0, 1}})}});
    }
    std::shared_ptr<const AnimatorController> parse(const std::string& json) {
        Log::resetCounters();
        // The file name is just a label for the messages; the text comes from the string.
        return AnimatorController::parse(json, "broken.json", anim->clips());
    }
    bool reported(const std::string& fragment) {
        // The fragment and the file name have to appear in the same message, so a report that does
        // not say which file it concerns does not count.
        for (const auto& p : Log::recentProblems())
            if (p.find(fragment) != std::string::npos && p.find("broken.json") != std::string::npos) return true;
        return false;
    }
};

// Splices the text into the layer object straight after its name, so layerBody has to be a list of
// fields with no comma at either end. Unless told otherwise, the controller has a bool "On" and a
// float "F", which the conditions below refer to.
std::string withLayer(const std::string& layerBody, const std::string& parameters = R"([{"name": "On", "kind": "bool"}, {"name": "F", "kind": "float"}])") {
    return R"({"controller": "X", "parameters": )" + parameters + R"(, "layers": [{"name": "Base", )" + layerBody + "}]}";
}

}  // namespace

TEST_F(LoadFixture, EachBadEntryIsNamedInTheLog) {
    struct Case { const char* what; std::string json; const char* fragment; };
    // Each row spoils a controller in one way and gives a fragment that must appear in the log.
    // The two range rows are well-formed JSON, but 1e999 is beyond the largest double, about
    // 1.8e308, and has to be reported as a JSON problem. Rows about parameters replace the default
    // list or use a default one wrongly, such as comparing the bool or leaving the float without a
    // comparison.
    const std::vector<Case> cases = {
        {"not JSON", "{ \"layers\": [", "JSON"},
        {"number out of range", withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "A", "when": "On", "duration": 1e999}]}])"), "JSON"},
        {"negative number out of range", withLayer(R"("weight": -1e999, "states": [{"name": "A", "clip": "Idle"}])"), "JSON"},
        {"no layers", R"({"controller": "X"})", "'layers' must be a non-empty list"},
        {"unknown clip", withLayer(R"("states": [{"name": "A", "clip": "Nope"}])"), "state 'A': unknown clip 'Nope'"},
        {"unknown target", withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "Z", "when": "On"}]}])"), "transition 0 (to 'Z'): 'Z' is not a state"},
        {"unknown parameter", withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "A", "when": "Off"}]}])"), "unknown parameter 'Off'"},
        {"float without comparison", withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "A", "when": "F"}]}])"), "float 'F' needs a comparison"},
        {"bool compared", withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "A", "when": "On > 1"}]}])"), "bool 'On' cannot be compared"},
        {"bad threshold", withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "A", "when": "F > x"}]}])"), "threshold 'x' is not a number"},
        {"fires every frame", withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "A"}]}])"), "neither conditions nor an exit time"},
        {"duplicate state", withLayer(R"("states": [{"name": "A", "clip": "Idle"}, {"name": "A", "clip": "Idle"}])"), "state 'A': a state of this name already exists"},
        {"unknown default state", withLayer(R"("defaultState": "Q", "states": [{"name": "A", "clip": "Idle"}])"), "default state 'Q'"},
        {"negative duration", withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "A", "when": "On", "duration": -1}]}])"), "field 'duration' is outside"},
        {"typo in a field", withLayer(R"("states": [{"name": "A", "clip": "Idle", "exit_time": 1}])"), "unknown field 'exit_time'"},
        {"bad parameter kind", withLayer(R"("states": [{"name": "A", "clip": "Idle"}])", R"([{"name": "P", "kind": "int"}])"), "parameters 'P': kind 'int'"},
        {"blend on a bool", withLayer(R"("states": [{"name": "A", "blend1d": {"parameter": "On", "children": [{"clip": "Idle", "threshold": 0}]}}])"), "'On' is not a float parameter"},
        {"blend point malformed", withLayer(R"("states": [{"name": "A", "blend2d": {"x": "F", "y": "F", "children": [{"clip": "Idle", "at": [0]}]}}])"), "field 'at' must be [x, y]"},
        {"curve without parameter", withLayer(R"("states": [{"name": "A", "clip": "Walk"}])"), "clip 'Walk' (state 'A'): curve 'Busy' writes no float parameter"},
        {"base layer weight", withLayer(R"("weight": 0.5, "states": [{"name": "A", "clip": "Idle"}])"), "the base layer always has weight 1"},
        {"unknown mask", withLayer(R"("mask": "Arms", "states": [{"name": "A", "clip": "Idle"}])"), "mask 'Arms' is not among the masks"},
    };
    for (const Case& c : cases) {
        auto controller = parse(c.json);
        // The result is used without a null check: even text that is not JSON has to give a
        // controller object. The count is tested as above zero because one fault may lead to more
        // than one report.
        EXPECT_GT(controller->problemCount, 0) << c.what;
        EXPECT_GE(Log::errorCount(), 1u) << c.what;
        EXPECT_TRUE(reported(c.fragment)) << c.what << ": expected \"" << c.fragment << "\" in "
                                          << ::testing::PrintToString(Log::recentProblems());
    }
}

TEST_F(LoadFixture, WhatIsSoundStillLoadsAroundABadEntry) {
    // Two faults are planted, a transition to a state that does not exist and a clip that was not
    // added. The second transition is sound and targets the state with the bad clip.
    auto c = parse(withLayer(R"("states": [
        {"name": "A", "clip": "Idle", "transitions": [{"to": "Nope", "when": "On"}, {"to": "B", "when": "On", "about": "kept"}]},
        {"name": "B", "clip": "Missing"}])"));
    // The transition to B adds no third problem, because B remains a valid target although its
    // clip is unknown.
    EXPECT_EQ(c->problemCount, 2);
    ASSERT_EQ(c->layers.size(), 1u);
    // State B is kept, so the names and positions of the states stay as written.
    ASSERT_EQ(c->layers[0].states.size(), 2u);
    // The bad transition is dropped and the sound one moves up to index 0; its "about" text shows
    // which of them survived.
    ASSERT_EQ(c->layers[0].states[0].transitions.size(), 1u);
    EXPECT_EQ(c->layers[0].states[0].transitions[0].about, "kept");
    EXPECT_EQ(c->layers[0].states[1].motion.kind, MotionKind::None);  // plays nothing
    // The animator runs it without trouble.
    Animator& a = useController(withLayer(R"("states": [{"name": "A", "clip": "Idle", "transitions": [{"to": "B", "when": "On", "duration": 0}]},
        {"name": "B", "clip": "Missing"}])"), 1);
    // The controller above was allowed one problem, the unknown clip. A state with nothing to play
    // can still be entered, and with a duration of 0 there is no fade to wait for.
    a.setBool("On", true);
    frames(3);
    EXPECT_TRUE(a.isInState(0, "B"));
}

TEST_F(LoadFixture, AMissingFileGivesAControllerWithNoLayers) {
    Log::resetCounters();
    auto c = anim->loadController("/nonexistent/stormline/animators/none.json");
    // A failed load gives an empty controller rather than null, so it can be handed to an animator
    // like any other.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->layers.empty());
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_NE(Log::recentProblems().back().find("none.json"), std::string::npos);
    Animator& a = hero->addComponent<Animator>();
    a.setController(c);
    frames(2);  // nothing to play, nothing breaks
    // With no layers, asking for the state of layer 0 is still allowed and gives one marked as not
    // valid.
    EXPECT_FALSE(a.currentState(0).valid);
}

TEST_F(LoadFixture, ControllersLoadFromFilesOnceAndAreShared) {
    // The process number in the name keeps test runs going on at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("stormline-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "walker.json";
    // The unnamed stream is closed at the end of the statement, so the text is complete on disk
    // before the first load.
    std::ofstream(file) << withLayer(R"("states": [{"name": "A", "clip": "Idle", "about": "stands"}])");
    auto first = anim->loadController(file);
    auto second = anim->loadController(file);
    // The pointers are compared, not the contents: the second load of the same path has to return
    // the object made by the first.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->problemCount, 0);
    // The name comes from the "controller" field in the text, not from the file name, which is
    // "walker".
    EXPECT_EQ(first->name, "X");
    EXPECT_EQ(first->layers[0].states[0].about, "stands");
    // The checks on single values above record a failure and carry on, so the directory is removed
    // even when one of them fails.
    std::filesystem::remove_all(dir);
}
