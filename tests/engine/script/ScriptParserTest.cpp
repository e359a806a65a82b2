/*
 * Checks the script grammar by giving text to parseScript() and looking at the commands and errors
 * that come back. One table pairs good lines with the command they must become, another pairs bad
 * lines with a part of the message they must cause. The remaining tests cover line numbers across
 * comments and blank lines, several errors in one text, the printed form of an error, and reading
 * from disk through loadScript().
 */
#include "engine/script/Script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

using namespace sl;

namespace {

// Returns a reference into s, so s must outlive the result. When there is no command it hands back
// a static default one: the failure is already recorded, and the caller can go on comparing fields
// without reading an empty vector.
const ScriptCommand& onlyCommand(const Script& s) {
    EXPECT_TRUE(s.ok()) << (s.errors.empty() ? "" : s.errors.front().message);
    EXPECT_EQ(s.commands.size(), 1u);
    static const ScriptCommand none;
    return s.commands.empty() ? none : s.commands.front();
}

// A one-line script, the operation it must parse to, and a look at the operands. A null check
// means that the operation alone is enough.
struct GoodLine {
    const char* text;
    ScriptOp op;
    std::function<void(const ScriptCommand&)> check;
};

}  // namespace

TEST(ScriptParser, ReadsEveryCommandOfTheGrammar) {
    // The rows also fix how free text is read. Unquoted text loses its outer blanks and a trailing
    // comment but keeps inner blanks, so "log  level   one  # a note" gives "level   one". Quotes
    // keep outer blanks and a '#' as they are. Text left out altogether is an empty string, not an
    // error.
    const GoodLine cases[] = {
        {"wait 12", ScriptOp::WaitFrames, [](auto& c) { EXPECT_EQ(c.frames, 12); }},
        {"wait 0", ScriptOp::WaitFrames, [](auto& c) { EXPECT_EQ(c.frames, 0); }},
        {"wait 1.5s", ScriptOp::WaitSeconds, [](auto& c) { EXPECT_FLOAT_EQ(c.seconds, 1.5f); }},
        {"wait 2s", ScriptOp::WaitSeconds, [](auto& c) { EXPECT_FLOAT_EQ(c.seconds, 2.0f); }},
        {"wait-until-scene Level-Factory", ScriptOp::WaitUntilScene,
         [](auto& c) {
             EXPECT_EQ(c.name, "Level-Factory");
             EXPECT_FLOAT_EQ(c.timeout, 10.0f) << "the default timeout";
         }},
        {"wait-until-scene Desert 30", ScriptOp::WaitUntilScene, [](auto& c) { EXPECT_FLOAT_EQ(c.timeout, 30); }},
        {"wait-until-widget HUD/Pause 2.5", ScriptOp::WaitUntilWidget,
         [](auto& c) {
             EXPECT_EQ(c.name, "HUD/Pause");
             EXPECT_FLOAT_EQ(c.timeout, 2.5f);
         }},
        {"click \"Main Menu/Play Now\"", ScriptOp::Click, [](auto& c) { EXPECT_EQ(c.name, "Main Menu/Play Now"); }},
        {"drag Stick 40 -25.5 6", ScriptOp::Drag,
         [](auto& c) {
             EXPECT_EQ(c.name, "Stick");
             // For a drag, point holds the distance to move (DX DY); the touch commands use the
             // same field for their two coordinates.
             EXPECT_EQ(c.point, Vector2(40, -25.5f));
             EXPECT_EQ(c.frames, 6);
         }},
        {"touch-down 1 100 200.5", ScriptOp::TouchDown,
         [](auto& c) {
             EXPECT_EQ(c.finger, 1);
             EXPECT_EQ(c.point, Vector2(100, 200.5f));
         }},
        {"touch-move 9 0 0", ScriptOp::TouchMove, [](auto& c) { EXPECT_EQ(c.finger, 9); }},
        {"touch-up 2", ScriptOp::TouchUp, [](auto& c) { EXPECT_EQ(c.finger, 2); }},
        {"button Fire1 tap", ScriptOp::Button,
         [](auto& c) {
             EXPECT_EQ(c.name, "Fire1");
             EXPECT_EQ(c.action, PressAction::Tap);
         }},
        {"axis Horizontal -0.75", ScriptOp::Axis,
         [](auto& c) {
             EXPECT_EQ(c.name, "Horizontal");
             EXPECT_FLOAT_EQ(c.number, -0.75f);
         }},
        {"axis Mouse X 3", ScriptOp::Axis, [](auto& c) { EXPECT_EQ(c.name, "Mouse X"); }},
        {"key left shift down", ScriptOp::Key,
         [](auto& c) {
             // A key name may contain blanks: the last word is the action and the words before it
             // make up the name. Axis names work the same way with a number at the end, so "axis
             // Mouse X 3" names "Mouse X".
             EXPECT_EQ(c.name, "left shift");
             EXPECT_EQ(c.action, PressAction::Down);
         }},
        {"key space up", ScriptOp::Key, [](auto& c) { EXPECT_EQ(c.action, PressAction::Up); }},
        {"mouse right down", ScriptOp::Mouse,
         [](auto& c) {
             // The mouse button is stored in finger: right is 1 and middle is 2.
             EXPECT_EQ(c.finger, 1);
             EXPECT_EQ(c.action, PressAction::Down);
         }},
        {"mouse middle tap", ScriptOp::Mouse, [](auto& c) { EXPECT_EQ(c.finger, 2); }},
        {"dump ui", ScriptOp::DumpUi, nullptr},
        {"dump profile", ScriptOp::DumpProfile, nullptr},
        {"dump scene", ScriptOp::DumpScene, [](auto& c) { EXPECT_FALSE(c.allObjects); }},
        {"dump scene all", ScriptOp::DumpScene, [](auto& c) { EXPECT_TRUE(c.allObjects); }},
        {"screenshot shots/menu 1.png", ScriptOp::Screenshot, [](auto& c) { EXPECT_EQ(c.text, "shots/menu 1.png"); }},
        {"log  level   one  # a note", ScriptOp::Log, [](auto& c) { EXPECT_EQ(c.text, "level   one"); }},
        {"log \"  # kept  \"", ScriptOp::Log, [](auto& c) { EXPECT_EQ(c.text, "  # kept  "); }},
        {"log", ScriptOp::Log, [](auto& c) { EXPECT_EQ(c.text, ""); }},
        {"quit", ScriptOp::Quit, [](auto& c) { EXPECT_EQ(c.exitCode, 0); }},
        {"quit 4", ScriptOp::Quit, [](auto& c) { EXPECT_EQ(c.exitCode, 4); }},
        {"pref Money int 2500", ScriptOp::Pref,
         [](auto& c) {
             EXPECT_EQ(c.name, "Money");
             // The word after the name picks the kind of the value. A string runs to the end of
             // the line, so "Big  Joe" needs no quotes and keeps both blanks.
             EXPECT_EQ(c.pref, PreferenceValue::ofInt(2500));
         }},
        {"pref Volume float 0.25", ScriptOp::Pref, [](auto& c) { EXPECT_EQ(c.pref, PreferenceValue::ofFloat(0.25f)); }},
        {"pref Name string Big  Joe", ScriptOp::Pref,
         [](auto& c) { EXPECT_EQ(c.pref, PreferenceValue::ofString("Big  Joe")); }},
        {"pref Name string", ScriptOp::Pref, [](auto& c) { EXPECT_EQ(c.pref, PreferenceValue::ofString("")); }},
        {"\twait   3  \r", ScriptOp::WaitFrames, [](auto& c) { EXPECT_EQ(c.frames, 3); }},
    };
    for (const GoodLine& g : cases) {
        SCOPED_TRACE(g.text);
        const Script s = parseScript(g.text);
        // c points into s, which is why the script is kept in a variable of its own for the whole
        // pass.
        const ScriptCommand& c = onlyCommand(s);
        EXPECT_EQ(c.op, g.op);
        EXPECT_EQ(c.line, 1);
        // Calling an empty std::function would throw, and the rows with nullptr have one.
        if (g.check) g.check(c);
    }
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    // The lines are 1 comment, 2 blank, 3 wait, 4 comment, 5 log, 6 blank, 7 quit. Skipped lines
    // still count, hence 3, 5 and 7 below.
    const Script s = parseScript("# set-up\n\nwait 2\n   # indented note\nlog hi # trailing\n\nquit\n");
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 5);
    EXPECT_EQ(s.commands[1].text, "hi");
    EXPECT_EQ(s.commands[2].line, 7);
}

TEST(ScriptParser, ReportsEveryBadLineWithItsNumber) {
    struct BadLine {
        const char* text;
        const char* says;  // a part of the message
    };
    // Several rows sit just outside a limit. Fingers end at 9, so 10 fails; 256 is too large for
    // an exit code; 3000000000 does not fit a 32-bit int. Zero depends on the command: "wait 0" is
    // good, while a drag over 0 frames or a timeout of 0 is refused. "wait nans" is the number
    // "nan" with the seconds suffix, which a plain float parser would accept.
    const BadLine cases[] = {
        {"clik Play", "unknown command 'clik'"},
        {"Wait 3", "unknown command 'Wait'"},
        {"wait", "usage `wait FRAMES"},
        {"wait 3 4", "usage"},
        {"wait abc", "bad number 'abc'"},
        {"wait 2.5", "bad number '2.5'"},
        {"wait -1", "bad number '-1'"},
        {"wait 3x", "bad number '3x'"},
        {"wait s", "bad number 's'"},
        {"wait -2s", "bad number '-2s'"},
        {"wait nans", "bad number 'nans'"},
        {"wait 99999999999", "bad number"},
        {"wait-until-scene Level 0", "bad number '0'"},
        {"wait-until-scene Level soon", "bad number 'soon'"},
        {"wait-until-widget", "usage `wait-until-widget PATH [TIMEOUT]`"},
        {"click", "usage `click PATH`"},
        {"click A B", "usage"},
        {"drag Stick 10 10", "usage `drag PATH DX DY FRAMES`"},
        {"drag Stick ten 10 5", "bad number 'ten'"},
        {"drag Stick 10 10 0", "bad number '0'"},
        {"drag Stick 10 inf 5", "bad number 'inf'"},
        {"touch-down 10 5 5", "bad number '10'"},
        {"touch-down -1 5 5", "bad number '-1'"},
        {"touch-move 1 5", "usage"},
        {"touch-up one", "bad number 'one'"},
        {"button Jump", "usage"},
        {"button Jump hold", "'hold' is not down, up or tap"},
        {"axis Horizontal", "usage"},
        {"axis Horizontal fast", "bad number 'fast'"},
        {"key spacebar down", "unknown key 'spacebar'"},
        {"key space press", "'press' is not down, up or tap"},
        {"mouse back down", "'back' is not a mouse button"},
        {"mouse left hold", "'hold' is not down, up or tap"},
        {"mouse left", "usage `mouse left|right|middle down|up|tap`"},
        {"dump", "usage"},
        {"dump hud", "'hud' is not ui, profile or scene"},
        {"dump ui all", "only 'dump scene all'"},
        {"dump scene some", "only 'dump scene all'"},
        {"dump scene all now", "usage"},
        {"screenshot", "usage"},
        {"quit 256", "bad number '256'"},
        {"quit now", "bad number 'now'"},
        {"pref Money", "usage"},
        {"pref Money long 3", "'long' is not int, float or string"},
        {"pref Money int 2.5", "bad number '2.5'"},
        {"pref Money int 3000000000", "bad number"},
        {"pref Money int 1 2", "takes one value"},
        {"pref Volume float loud", "bad number 'loud'"},
        {"pref Volume float nan", "bad number 'nan'"},
        {"click \"Main Menu", "a quote is not closed"},
        {"click \"A\"B", "followed by a blank"},
    };
    for (const BadLine& b : cases) {
        SCOPED_TRACE(b.text);
        // The bad line sits between good ones: its own number is reported, and nothing else.
        const Script s = parseScript(std::string("log before\n\n") + b.text + "\nlog after\n");
        // An ASSERT, because the lines below read errors[0].
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_EQ(s.errors[0].line, 3);
        EXPECT_NE(s.errors[0].message.find(b.says), std::string::npos) << s.errors[0].message;
        EXPECT_FALSE(s.ok());
    }
}

TEST(ScriptParser, CollectsAllErrorsOfAFileAndFormatsThemWithTheSource) {
    const Script s = parseScript("wait x\nlog fine\nfly away\n", "menu.script");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 1);
    EXPECT_EQ(s.errors[1].line, 3);
    EXPECT_EQ(formatScriptError(s.source, s.errors[1]), "menu.script:3: unknown command 'fly'");
}

TEST(ScriptParser, LoadsAFileAndReportsOneThatCannotBeRead) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("stormline-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "play.script";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadScript() opens the file. The lines end in "\r\n" to show that the carriage return does
    // not become part of the last word.
    std::ofstream(file) << "wait 1\r\ndump scene\r\n";
    const Script s = loadScript(file);
    EXPECT_TRUE(s.ok());
    EXPECT_EQ(s.source, file.string());
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].op, ScriptOp::DumpScene);

    // A path that does not exist, and a directory, which exists but has no text to read. Both must
    // give one error and no commands.
    for (const auto& unreadable : {dir / "missing.script", dir}) {
        const Script bad = loadScript(unreadable);
        ASSERT_EQ(bad.errors.size(), 1u) << unreadable;
        EXPECT_EQ(bad.errors[0].line, 0);
        EXPECT_TRUE(bad.commands.empty());
    }
    std::filesystem::remove_all(dir);
}
