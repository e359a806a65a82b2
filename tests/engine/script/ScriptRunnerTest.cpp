// The runner's own commands: waits, quitting, the preference store, scene and profile dumps,
// screenshots, and the dumps written at the end of a run.
#include "ScriptHarness.h"

#include "engine/core/Log.h"
#include "engine/core/StateOut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <map>

using namespace sl;
using sl::test::ScriptHarness;
using nlohmann::json;

namespace {

// Frame of each `log` line, by its text.
std::map<std::string, int> logFrames(const ScriptHarness& h) {
    std::map<std::string, int> frames;
    // A text logged more than once keeps the frame of its last line.
    for (const json& j : h.lines())
        if (j.contains("log")) frames[j["log"]] = j["frame"];
    return frames;
}

// True when one of the messages contains part, so callers need not repeat the whole wording.
bool mentions(const std::vector<std::string>& messages, std::string_view part) {
    for (const std::string& m : messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ScriptRunner, WaitsHoldTheScriptForFramesAndForGameTime) {
    // "start" is logged in frame 1 and five frames later comes "five" in frame 6. At half speed a
    // frame adds 1/120 s of game time, so 0.5 s takes 60 frames and "half" lands in frame 66.
    // "wait 0" costs no frame.
    ScriptHarness h("log start\nwait 5\nlog five\nwait 0.5s\nlog half\nwait 0\nlog same\n");
    h.engine.time().timeScale = 0.5f;  // half a second of game time is a whole second of frames
    EXPECT_EQ(h.run(), 0);
    const auto frames = logFrames(h);
    EXPECT_EQ(frames.at("start"), 1);
    EXPECT_EQ(frames.at("five"), 6);
    EXPECT_EQ(frames.at("half"), 66);
    EXPECT_EQ(frames.at("same"), 66) << "commands that take no time run in the same frame";
    EXPECT_TRUE(h.runner->finished());
    EXPECT_TRUE(h.engine.quitRequested()) << "the end of the script ends the run";
    EXPECT_EQ(h.engine.exitCode(), 0);
}

TEST(ScriptRunner, QuitEndsTheRunWithItsCodeAndRunsNothingAfter) {
    // The wait begins in frame 1 and ends in frame 4, where quit runs. run() stops stepping there,
    // so the frame count stays at 4.
    ScriptHarness h("log a\nwait 3\nquit 7\nlog b\n");
    EXPECT_EQ(h.run(), 7);
    EXPECT_EQ(h.engine.exitCode(), 7);
    EXPECT_EQ(h.engine.time().frameCount, 4);
    EXPECT_EQ(logFrames(h).count("b"), 0u);
}

TEST(ScriptRunner, WaitUntilSceneGoesOnOnceTheSceneIsOpenAndDumpsIt) {
    // The 2 is the timeout of the wait, not part of the scene name.
    ScriptHarness h("wait-until-scene Level 2\nlog arrived\ndump scene\n");
    for (int i = 0; i < 10; ++i) h.step();
    EXPECT_FALSE(h.runner->finished());
    h.engine.loadScene("Level");  // opens at the end of frame 11
    EXPECT_EQ(h.run(), 0);
    // The runner has its turn before the scene opens at the end of frame 11, so it first sees the
    // scene in frame 12.
    EXPECT_EQ(logFrames(h).at("arrived"), 12);

    const auto scenes = h.dumps("scene");
    ASSERT_EQ(scenes.size(), 1u);
    // The whole object is compared, so a key added to or dropped from scene dumps shows up here.
    // Positions are in world space: the gun's local (0, 1, 0.5) under the player's (1.5, 0, -2)
    // gives (1.5, 1, -1.5).
    const json expected = json::parse(R"({"frame": 12, "dump": "scene", "scene": "Level", "timeScale": 1, "volume": null,
        "objects": [{"path": "Player", "tag": "Player", "position": [1.5, 0, -2]},
                    {"path": "Player/Gun", "tag": "Untagged", "position": [1.5, 1, -1.5]}]})");
    EXPECT_EQ(scenes[0], expected);
}

TEST(ScriptRunner, SceneDumpListsOnlyActiveObjectsParentsBeforeChildren) {
    ScriptHarness h("dump scene\n");
    h.engine.time().timeScale = 0.25f;
    GameObject& root = h.engine.createObject("Squad");
    GameObject& hidden = h.engine.createObject("Reserve", &root.transform());
    h.engine.createObject("Medic", &hidden.transform());
    GameObject& sniper = h.engine.createObject("Sniper", &root.transform());
    sniper.setTag("Enemy");
    sniper.transform().setLocalPosition({0.1f, 2, 3});
    h.engine.createObject("Spawner");
    // Only Reserve is switched off. Medic below it must vanish from the dump as well, while its
    // sibling Sniper stays.
    hidden.setActive(false);
    EXPECT_EQ(h.run(), 0);
    const auto scenes = h.dumps("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["timeScale"], 0.25);
    // The sniper's 0.1 was set as a float, which widened to a double is not equal to 0.1. The
    // comparison holds only because the dump writes the short decimal form.
    const json expected = json::parse(R"([{"path": "Squad", "tag": "Untagged", "position": [0, 0, 0]},
        {"path": "Squad/Sniper", "tag": "Enemy", "position": [0.1, 2, 3]},
        {"path": "Spawner", "tag": "Untagged", "position": [0, 0, 0]}])");
    EXPECT_EQ(scenes[0]["objects"], expected);
}

TEST(ScriptRunner, SceneDumpAllListsInactiveObjectsTooMarkedActiveOrNot) {
    // Both dumps run in the same frame on the same objects, so they differ only by the word "all".
    ScriptHarness h("dump scene all\ndump scene\n");
    GameObject& pool = h.engine.createObject("Pool");
    GameObject& spare = h.engine.createObject("Spare", &pool.transform());
    h.engine.createObject("Magazine", &spare.transform());
    h.engine.createObject("Live", &pool.transform());
    spare.setActive(false);
    EXPECT_EQ(h.run(), 0);
    const auto scenes = h.dumps("scene");
    ASSERT_EQ(scenes.size(), 2u);
    // "active" is the state in the hierarchy, not the object's own switch: Magazine is false
    // although only its parent Spare was switched off.
    const json expected = json::parse(R"([{"path": "Pool", "tag": "Untagged", "position": [0, 0, 0], "active": true},
        {"path": "Pool/Spare", "tag": "Untagged", "position": [0, 0, 0], "active": false},
        {"path": "Pool/Spare/Magazine", "tag": "Untagged", "position": [0, 0, 0], "active": false},
        {"path": "Pool/Live", "tag": "Untagged", "position": [0, 0, 0], "active": true}])");
    EXPECT_EQ(scenes[0]["objects"], expected);
    EXPECT_EQ(scenes[1]["objects"].size(), 2u) << "without all, only the active objects, unmarked";
    EXPECT_FALSE(scenes[1]["objects"][0].contains("active"));
}

namespace {
// A component that reports one value of each sort: float, bool, int, text and vector. Its name
// matters, because the dump uses the bare class name as the key, without the namespace.
struct Gauge : Component {
    float level = 0.5f;
    void describeState(StateOut& out) const override {
        out.add("level", level);
        out.add("full", level >= 1.0f);
        out.add("count", 3);
        out.add("label", "tank");
        out.add("aim", Vector3{1, 2, 3});
    }
};
}  // namespace

TEST(ScriptRunner, SceneDumpGroupsWhatComponentsDescribeUnderTheirClassName) {
    ScriptHarness h("dump scene\n");
    GameObject& tank = h.engine.createObject("Tank");
    // 0.25 is below 1, so "full" must come out false; it is also exact in binary, so it compares
    // equal after the trip through text.
    tank.addComponent<Gauge>().level = 0.25f;
    h.engine.createObject("Plain");
    EXPECT_EQ(h.run(), 0);
    const auto scenes = h.dumps("scene");
    ASSERT_EQ(scenes.size(), 1u);
    const json& objects = scenes[0]["objects"];
    ASSERT_EQ(objects.size(), 2u);
    const json expected = json::parse(
        R"({"Gauge": {"level": 0.25, "full": false, "count": 3, "label": "tank", "aim": [1, 2, 3]}})");
    EXPECT_EQ(objects[0]["state"], expected);
    EXPECT_FALSE(objects[1].contains("state")) << "an object whose components say nothing has no state";
}

TEST(ScriptRunner, PrefWritesTheStoreAndDumpProfileReadsItBack) {
    // Money is written twice, and the later -3 must replace 2500 in the store and in the dump.
    // None of these commands takes time, so the dump still belongs to frame 1.
    ScriptHarness h("pref Money int 2500\npref Volume float 0.1\npref Name string Big  Joe\n"
                    "pref Money int -3\ndump profile\n");
    EXPECT_EQ(h.run(), 0);
    EXPECT_EQ(h.prefs.getInt("Money"), -3);
    EXPECT_FLOAT_EQ(h.prefs.getFloat("Volume"), 0.1f);
    EXPECT_EQ(h.prefs.getString("Name"), "Big  Joe");
    const auto profiles = h.dumps("profile");
    ASSERT_EQ(profiles.size(), 1u);
    const json expected = json::parse(R"({"Money": {"kind": "int", "value": -3},
        "Name": {"kind": "string", "value": "Big  Joe"}, "Volume": {"kind": "float", "value": 0.1}})");
    EXPECT_EQ(profiles[0]["profile"], expected);
    EXPECT_EQ(profiles[0]["frame"], 1);
}

// Three situations: no writer is set, the writer succeeds, the writer reports a failure. Without a
// writer the script warns and goes on; a reported failure ends it with code 3.
TEST(ScriptRunner, ScreenshotUsesTheWindowsWriterOrIsSkippedHeadless) {
    {
        ScriptHarness h("screenshot menu.png\nlog next\n");
        // The log's counters are shared by the whole process, so the test compares with the count
        // before the run rather than with zero.
        const std::size_t warnings = Log::warningCount();
        EXPECT_EQ(h.run(), 0) << "headless runs go on without the picture";
        EXPECT_GT(Log::warningCount(), warnings);
        const auto lines = h.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["screenshot"], "menu.png");
        EXPECT_EQ(lines[0]["written"], false);
    }
    {
        ScriptHarness h("wait 2\nscreenshot shots/a.png\n");
        std::vector<std::pair<std::string, int>> asked;
        h.runner->setScreenshotWriter([&](const std::string& file, ScriptRunner::ScreenshotDone done) {
            asked.emplace_back(file, h.engine.time().frameCount);
            // This writer answers inside the call, so the runner must cope with an answer that
            // comes before the request has returned.
            done(true, "");
        });
        EXPECT_EQ(h.run(), 0);
        ASSERT_EQ(asked.size(), 1u);
        // The writer is given a full path, while the script named a relative one. "wait 2" starts
        // in frame 1, so the request comes in frame 3.
        EXPECT_EQ(asked[0], std::make_pair((std::filesystem::weakly_canonical(std::filesystem::current_path()) /
                                            "shots" / "a.png").string(),
                                           3))
            << "under the directory the script runs in";
        EXPECT_EQ(h.lines().at(0)["written"], true);
    }
    {
        ScriptHarness h("screenshot nowhere/a.png\nlog never\n");
        h.runner->setScreenshotWriter([](const std::string&, ScriptRunner::ScreenshotDone done) {
            done(false, "no such directory");
        });
        EXPECT_EQ(h.run(), 3);
        EXPECT_NE(h.err.str().find("test.script:1: screenshot: cannot write 'nowhere/a.png': no such directory"),
                  std::string::npos)
            << h.err.str();
        const auto lines = h.lines();
        ASSERT_EQ(lines.size(), 1u) << "no line after the failure";
        // The failed picture still gets its JSON line, with the problem in it, before the run
        // stops.
        EXPECT_EQ(lines[0]["written"], false);
        EXPECT_EQ(lines[0]["problem"], "no such directory");
    }
}

// The window writes a picture after the frame it was asked in has been drawn. The script says
// "written" only once that has happened, so a `quit` right after a `screenshot` cannot end the run
// before the file exists.
TEST(ScriptRunner, AScreenshotIsReportedOnlyOnceTheWindowHasWrittenIt) {
    for (const bool writes : {true, false}) {
        SCOPED_TRACE(writes ? "written" : "not written");
        // Frame 1 waits, frame 2 asks for the picture, and the answer arrives after that step.
        // Frame 3 then runs the quit with code 4, or ends with 3 when the write failed.
        ScriptHarness h("wait 1\nscreenshot last.png\nquit 4\n");
        // Holds the answers back until the step is over, which the writer in the test above does
        // not do.
        std::vector<ScriptRunner::ScreenshotDone> pending;
        h.runner->setScreenshotWriter(
            [&](const std::string&, ScriptRunner::ScreenshotDone done) { pending.push_back(std::move(done)); });
        int writtenAfterFrame = -1;
        // The limit of ten frames ends the loop even if the runner keeps waiting for an answer it
        // has already had.
        for (int i = 0; i < 10 && !h.engine.quitRequested(); ++i) {
            h.step();
            // As the window loop does, after the frame is drawn and before it acts on a quit.
            for (auto& done : pending) {
                writtenAfterFrame = h.engine.time().frameCount;
                EXPECT_TRUE(h.lines().empty()) << "nothing is claimed before the window has written";
                done(writes, writes ? "" : "disk full");
            }
            pending.clear();
        }
        // Also catches a writer that was not asked at all, which would leave -1.
        ASSERT_EQ(writtenAfterFrame, 2) << "asked in the frame after the wait";
        const auto lines = h.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["frame"], 2) << "the frame the picture shows";
        EXPECT_EQ(lines[0]["written"], writes);
        EXPECT_EQ(h.runner->exitCode(), writes ? 4 : 3) << "the quit runs once the picture is written";
        EXPECT_EQ(h.engine.time().frameCount, 3);
    }
    {
        ScriptHarness h("screenshot lost.png\nlog never\n");
        // The callback is dropped without being called. If the runner waited for it without end,
        // run() would give up after its 1200 frames and return -1 instead of 3.
        h.runner->setScreenshotWriter([](const std::string&, ScriptRunner::ScreenshotDone) {});
        EXPECT_EQ(h.run(), 3) << "a writer that never answers is an error, not a hang";
        EXPECT_NE(h.err.str().find("the window did not write 'lost.png'"), std::string::npos) << h.err.str();
        EXPECT_TRUE(h.lines().empty());
    }
}

TEST(ScriptRunner, WarnsWhenAddedAfterTheInputSystem) {
    Engine engine;
    std::ostringstream out, err;
    // The wrong order on purpose; the harness is not used here because it adds the runner first.
    engine.addSystem(std::make_unique<InputSystem>());
    engine.addSystem(std::make_unique<ScriptRunner>(parseScript("wait 3\n", "late.script"), out, err));
    // Cleared after the systems were added, so the warning looked for has to come from running
    // frames, not from addSystem().
    Log::resetCounters();
    engine.runFrames(3);
    EXPECT_TRUE(mentions(Log::recentProblems(), "added after the input system"));

    ScriptHarness rightOrder("wait 3\n");
    // Without this the first engine's warning would still be in the list, and the check below
    // would fail.
    Log::resetCounters();
    rightOrder.run();
    EXPECT_FALSE(mentions(Log::recentProblems(), "added after the input system"));
}

TEST(DumpsOnExit, WriteTheListedDumpsInOrderAndSkipUnknownNames) {
    // An empty script, since the dumps are written by a direct call after one step instead of by
    // commands.
    ScriptHarness h("");
    h.prefs.setInt("Level", 3);
    h.buildMenu();
    h.step();
    std::ostringstream out;
    Log::resetCounters();
    // The blanks around "bogus" must be trimmed for the quoted name in the warning to match. The
    // unknown name is left out, and the other three come out in the order of the list, not in a
    // fixed one.
    writeDumps(h.engine, "profile, bogus ,ui,scene", out);
    EXPECT_TRUE(mentions(Log::recentProblems(), "'bogus'"));

    std::vector<json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["dump"], "profile");
    EXPECT_EQ(lines[0]["profile"]["Level"]["value"], 3);
    EXPECT_EQ(lines[1]["dump"], "ui");
    EXPECT_EQ(lines[1]["widgets"][0]["path"], "Menu");
    EXPECT_EQ(lines[2]["dump"], "scene");
    for (const json& j : lines) EXPECT_EQ(j["frame"], 1);

    // With no store registered the dump is still one line of JSON, with an "error" in place of the
    // profile, so a reader of the output need not handle a different format.
    ScriptHarness noStore("", false);
    std::ostringstream missing;
    writeDumps(noStore.engine, "profile", missing);
    EXPECT_EQ(json::parse(missing.str())["error"], "there is no preference store");
}

TEST(DumpsOnExit, ListProblemNamesTheFirstUnknownDump) {
    // An empty result means that the list is good. Unlike writeDumps(), which skips a bad name
    // with a warning, this lets a caller refuse the list before the run.
    EXPECT_EQ(dumpListProblem("ui,profile,scene"), "");
    EXPECT_EQ(dumpListProblem(" scene "), "");
    EXPECT_NE(dumpListProblem("ui,hud,x").find("'hud'"), std::string::npos);
    EXPECT_NE(dumpListProblem("ui,,scene"), "") << "an empty name is a mistake too";
}

// The example of docs/SCRIPTING.md must keep parsing and running as the doc says.
TEST(ScriptRunner, TheDocumentedExampleRunsToExitZero) {
    std::ifstream doc(std::string(STORMLINE_SOURCE_DIR) + "/docs/SCRIPTING.md");
    ASSERT_TRUE(doc) << "docs/SCRIPTING.md is missing";
    std::string line, example;
    bool inExampleSection = false, inBlock = false;
    while (std::getline(doc, line)) {
        // Any second-level heading decides anew whether the example section is being read. A "###
        // " line does not match, because its third character is not a blank.
        if (line.rfind("## ", 0) == 0) inExampleSection = line == "## Example";
        if (!inExampleSection) continue;
        // Only the start of the line is compared, so the opening fence may carry a language name.
        // The second fence ends the search, which leaves just the first block of the section.
        if (line.rfind("```", 0) == 0) {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (inBlock) example += line + "\n";
    }
    ASSERT_FALSE(example.empty()) << "no code block under ## Example";

    ScriptHarness h(example);
    // Checked before the run, so a parse error in the document is shown by its own message rather
    // than as a wrong exit code.
    ASSERT_TRUE(h.runner->script().ok()) << h.runner->script().errors.front().message;
    // The state the example starts from: some money in the store and the Start scene requested
    // before the first frame.
    h.prefs.setInt("Money", 100);
    h.engine.loadScene("Start");
    EXPECT_EQ(h.run(), 0) << h.err.str();
    EXPECT_EQ(h.dumps("profile").size(), 1u);
    ASSERT_EQ(h.dumps("scene").size(), 1u);
    EXPECT_EQ(h.dumps("scene")[0]["scene"], "Start");
}

namespace {
// A store that keeps nothing, as a profile opened read-only does.
class RefusingStore final : public PreferenceStore {
public:
    std::vector<Entry> entries() const override { return {}; }

protected:
    // Together with the empty write() below, this makes a value just written impossible to find
    // again, which is how the runner can tell that it was not kept.
    std::optional<PreferenceValue> read(std::string_view) const override { return std::nullopt; }
    void write(std::string_view, const PreferenceValue&) override {}
};
}  // namespace

TEST(ScriptRunner, PrefStopsTheRunWhenTheStoreDoesNotKeepTheValue) {
    ScriptHarness h("pref Money int 5\nlog never\n");
    RefusingStore store;
    // Takes the place of the in-memory store that the harness registered in its constructor.
    h.engine.setService<PreferenceStore>(&store);
    EXPECT_EQ(h.run(), 3);
    EXPECT_EQ(h.err.str(), "test.script:1: pref: the preference store did not keep 'Money'\n");
    EXPECT_TRUE(h.lines().empty());
}

// A script from a bug report cannot write outside the output directory, nor over a file it did
// not write itself.
TEST(ScriptRunner, ScreenshotsStayInsideTheOutputDirectory) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "stormline-shots-XXXXXX").string();
    // mkdtemp() replaces the X's inside the string itself, so pattern holds the real directory
    // name from here on.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // The system's temporary directory may itself be reached through a link. Resolving it here
    // lets the expected paths below be compared as text.
    const fs::path out = fs::weakly_canonical(pattern);
    const fs::path outside = fs::path(pattern + "-outside");
    fs::create_directory(outside);
    std::ofstream(out / "notes.txt") << "the player's own file";
    // The link's name looks harmless, with no ".." and no leading slash; only resolving it shows
    // that it leads to the other directory.
    fs::create_symlink(outside, out / "escape");
    struct Case {
        const char* name;
        bool allowed;
        const char* reason;
    };
    // The first two rows are allowed, the second with directories that do not exist yet. Each
    // refused row names the part of the message that tells its rule apart, so a refusal for
    // another reason fails. "shots/../../up.png" steps down once and up twice, which ends one
    // level above the output directory.
    const Case cases[] = {
        {"menu.png", true, ""},
        {"shots/deep/menu.png", true, ""},
        {"/tmp/stormline-abs.png", false, "absolute path"},
        {"../up.png", false, "'..'"},
        {"shots/../../up.png", false, "'..'"},
        {"escape/through-a-link.png", false, "leads out of the output directory"},
        {"notes.txt", false, "not written by this run"},
    };
    for (const Case& c : cases) {
        ScriptHarness h(std::string("screenshot ") + c.name + "\n");
        h.runner->setOutputDirectory(out);
        std::vector<std::string> asked;
        h.runner->setScreenshotWriter([&](const std::string& file, ScriptRunner::ScreenshotDone done) {
            asked.push_back(file);
            done(true, "");
        });
        const int code = h.run();
        if (c.allowed) {
            EXPECT_EQ(code, 0) << c.name << ": " << h.err.str();
            ASSERT_EQ(asked.size(), 1u) << c.name;
            EXPECT_EQ(asked[0], (out / c.name).string());
        } else {
            EXPECT_EQ(code, 3) << c.name;
            // The refusal has to come before the writer is asked; the error message alone would
            // not show that nothing was written.
            EXPECT_TRUE(asked.empty()) << c.name;
            EXPECT_NE(h.err.str().find(c.reason), std::string::npos) << c.name << ": " << h.err.str();
        }
    }
    // A name this run wrote may be written again (a script that retakes a shot).
    ScriptHarness twice("screenshot again.png\nscreenshot again.png\n");
    twice.runner->setOutputDirectory(out);
    twice.runner->setScreenshotWriter([&](const std::string& file, ScriptRunner::ScreenshotDone done) {
        // Really creates the file, unlike the writer in the loop above. The second command
        // therefore meets an existing file and passes only because the run remembers having
        // written it.
        std::ofstream(file) << "png";
        done(true, "");
    });
    EXPECT_EQ(twice.run(), 0) << twice.err.str();
    // remove_all() deletes the link but does not follow it, so the directory it points to is
    // removed separately.
    fs::remove_all(out);
    fs::remove_all(outside);
}
