// Reading a play script: every line is checked before anything runs, and every problem is kept with
// its line number, so one run of a broken script lists all its mistakes.
#include "engine/input/Keys.h"
#include "engine/script/Script.h"
#include "engine/script/detail/ScriptTokens.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace sl {

namespace {

using detail::ScriptLine;

constexpr float kDefaultTimeout = 10.0f;  // seconds a wait-until holds before it is an error
constexpr int kMaxFinger = 9;             // ten fingers, as on a phone
// One day, 86400 seconds: the inclusive upper limit shared by `wait` in seconds and by the
// wait-until timeouts.
constexpr float kMaxSeconds = 24 * 3600.0f;

// What a command parser sees: the words after the command name, and the line for its rest.
struct Args {
    // Only a reference is held, so the ScriptLine has to outlive the Args. parseScript keeps it on
    // its stack for the whole parse of the line.
    const ScriptLine& line;
    // The command name is not counted. This needs at least one word in the line, or the unsigned
    // subtraction would wrap; parseScript skips lines without words before it gets here.
    std::size_t count() const { return line.words.size() - 1; }
    // Index 0 is the first word after the command name. There is no bounds check: parsers may read
    // up to their minArgs freely, because parseLine checks the count first, and must test count()
    // for optional words.
    const std::string& operator[](std::size_t i) const { return line.words[i + 1].text; }
    std::string rest(std::size_t from) const { return detail::restOfLine(line, from + 1); }
    // Words from..count()-1-tail joined by single blanks: a name such as "left shift" may be
    // written unquoted before the word that follows it.
    std::string joined(std::size_t from, std::size_t tail) const {
        std::string out;
        // For `key left shift tap`, count() is 3 and tail is 1, so words 0 and 1 give "left
        // shift". Adding tail to i, instead of subtracting it from count(), keeps the unsigned
        // arithmetic from wrapping.
        for (std::size_t i = from; i + tail < count(); ++i) {
            if (!out.empty()) out += ' ';
            out += (*this)[i];
        }
        return out;
    }
};

// Each parser fills the command or returns the problem; an empty string means the line is good.
using CommandParser = std::string (*)(const Args&, ScriptCommand&);

std::string notNumber(std::string_view word, std::string_view what) {
    return fmt::format("bad number '{}': expected {}", word, what);
}

// The lower limit comes from the caller: `wait` accepts 0 frames, `drag` needs at least 1. On a
// problem `out` is of no use, since the whole command is dropped.
std::string readFrames(std::string_view word, int min, int& out) {
    if (!detail::parseWholeNumber(word, out) || out < min)
        return notNumber(word, fmt::format("a whole number of frames, {} or more", min));
    return {};
}

// Serves both positions (touch) and offsets (drag), so no range is checked here.
std::string readCoordinate(std::string_view word, float& out) {
    if (!detail::parseFiniteNumber(word, out)) return notNumber(word, "a number of pixels");
    return {};
}

std::string readFinger(std::string_view word, int& out) {
    if (!detail::parseWholeNumber(word, out) || out < 0 || out > kMaxFinger)
        return notNumber(word, fmt::format("a finger id from 0 to {}", kMaxFinger));
    return {};
}

// The timeout is the optional word at `index`. The default is stored first, so a line without that
// word is good as it stands. Zero is refused, while exactly kMaxSeconds is accepted.
std::string readTimeout(const Args& a, std::size_t index, float& out) {
    out = kDefaultTimeout;
    if (a.count() <= index) return {};
    if (!detail::parseFiniteNumber(a[index], out) || out <= 0 || out > kMaxSeconds)
        return notNumber(a[index], "a timeout in seconds, more than 0");
    return {};
}

std::string readAction(std::string_view word, PressAction& out) {
    if (word == "down") out = PressAction::Down;
    else if (word == "up") out = PressAction::Up;
    else if (word == "tap") out = PressAction::Tap;
    else return fmt::format("'{}' is not down, up or tap", word);
    return {};
}

// The last letter picks the form: `2s` becomes WaitSeconds with 2, `30` becomes WaitFrames with
// 30. The emptiness test must come first, because back() on an empty string is undefined.
std::string parseWait(const Args& a, ScriptCommand& c) {
    const std::string& w = a[0];
    if (!w.empty() && w.back() == 's') {
        c.op = ScriptOp::WaitSeconds;
        // A view of the word without its final 's'; it points into the line's own text, so nothing
        // is copied.
        const std::string_view number(w.data(), w.size() - 1);
        if (!detail::parseFiniteNumber(number, c.seconds) || c.seconds < 0 || c.seconds > kMaxSeconds)
            return notNumber(w, "seconds of game time such as 2s or 0.5s");
        return {};
    }
    c.op = ScriptOp::WaitFrames;
    return readFrames(w, 0, c.frames);
}

std::string parseWaitUntilScene(const Args& a, ScriptCommand& c) {
    // Whether such a scene exists can't be told while parsing. ScriptRunner::execute asks the
    // engine when the command's turn comes.
    c.name = a[0];
    return readTimeout(a, 1, c.timeout);
}

std::string parseWaitUntilWidget(const Args& a, ScriptCommand& c) {
    c.name = a[0];
    return readTimeout(a, 1, c.timeout);
}

std::string parseClick(const Args& a, ScriptCommand& c) {
    // The widget path is stored unchecked; the runner looks it up at the moment of the click, as
    // widgets may come and go before then.
    c.name = a[0];
    return {};
}

// Here c.point is an offset from the widget's centre, not a position on screen as it is for the
// touch commands. The first bad word ends the parse, so a line reports one problem at a time.
std::string parseDrag(const Args& a, ScriptCommand& c) {
    c.name = a[0];
    if (auto p = readCoordinate(a[1], c.point.x); !p.empty()) return p;
    if (auto p = readCoordinate(a[2], c.point.y); !p.empty()) return p;
    return readFrames(a[3], 1, c.frames);
}

// Shared by touch-down and touch-move: it leaves c.op alone, so the value from the table tells
// them apart.
std::string parseTouchAt(const Args& a, ScriptCommand& c) {
    if (auto p = readFinger(a[0], c.finger); !p.empty()) return p;
    if (auto p = readCoordinate(a[1], c.point.x); !p.empty()) return p;
    return readCoordinate(a[2], c.point.y);
}

std::string parseTouchUp(const Args& a, ScriptCommand& c) { return readFinger(a[0], c.finger); }

// The last word is the action and everything before it is the name. The table's minimum of two
// words guarantees that both are there.
std::string parseButton(const Args& a, ScriptCommand& c) {
    c.name = a.joined(0, 1);
    return readAction(a[a.count() - 1], c.action);
}

std::string parseAxis(const Args& a, ScriptCommand& c) {
    c.name = a.joined(0, 1);
    if (!detail::parseFiniteNumber(a[a.count() - 1], c.number)) return notNumber(a[a.count() - 1], "an axis value");
    return {};
}

// The key name is checked here, so a misspelt key stops the script before anything runs. The name
// itself is kept, and the runner passes it on to injectKey.
std::string parseKey(const Args& a, ScriptCommand& c) {
    c.name = a.joined(0, 1);
    if (keys::fromName(c.name) == kNoKey) return fmt::format("unknown key '{}'", c.name);
    return readAction(a[a.count() - 1], c.action);
}

std::string parseMouse(const Args& a, ScriptCommand& c) {
    static constexpr std::array<std::string_view, 3> kButtons{"left", "right", "middle"};
    const auto at = std::find(kButtons.begin(), kButtons.end(), a[0]);
    if (at == kButtons.end()) return fmt::format("'{}' is not a mouse button (left, right or middle)", a[0]);
    // c.finger carries the button index for mouse commands: left is 0, right is 1, middle is 2.
    // The runner hands this number to injectMouseButton, so the order of kButtons matters.
    c.finger = static_cast<int>(at - kButtons.begin());
    return readAction(a[1], c.action);
}

std::string parseDump(const Args& a, ScriptCommand& c) {
    if (a[0] == "ui") c.op = ScriptOp::DumpUi;
    else if (a[0] == "profile") c.op = ScriptOp::DumpProfile;
    else if (a[0] == "scene") c.op = ScriptOp::DumpScene;
    else return fmt::format("'{}' is not ui, profile or scene", a[0]);
    // The table allows one or two words. `dump scene all` sets allObjects, while `dump ui all` and
    // `dump scene some` are errors.
    if (a.count() == 2) {
        if (c.op != ScriptOp::DumpScene || a[1] != "all")
            return fmt::format("'{}' after dump {}: only 'dump scene all' takes a second word", a[1], a[0]);
        c.allObjects = true;
    }
    return {};
}

std::string parseScreenshot(const Args& a, ScriptCommand& c) {
    c.text = a.rest(0);
    return c.text.empty() ? "a file name is needed" : std::string();
}

std::string parseLog(const Args& a, ScriptCommand& c) {
    // The table allows no words at all, so a bare `log` is valid.
    c.text = a.rest(0);
    return {};
}

// Without a word the exit code is 0. The limit of 255 matches the eight bits of exit status that
// POSIX systems hand to the parent process.
std::string parseQuit(const Args& a, ScriptCommand& c) {
    c.exitCode = 0;
    if (a.count() == 1 && (!detail::parseWholeNumber(a[0], c.exitCode) || c.exitCode < 0 || c.exitCode > 255))
        return notNumber(a[0], "an exit code from 0 to 255");
    return {};
}

std::string parsePref(const Args& a, ScriptCommand& c) {
    c.name = a[0];
    const std::string& kind = a[1];
    if (kind != "int" && kind != "float" && kind != "string")
        return fmt::format("'{}' is not int, float or string", kind);
    // A string takes the rest of the line, blanks included, so it is handled before the check for
    // exactly one value. The table asks for only two words, which lets `pref KEY string` through
    // without a value.
    if (kind == "string") {
        c.pref = PreferenceValue::ofString(a.rest(2));
        return {};
    }
    if (a.count() != 3) return fmt::format("an {} preference takes one value", kind);
    if (kind == "int") {
        int v = 0;
        if (!detail::parseWholeNumber(a[2], v)) return notNumber(a[2], "a whole number that fits 32 bits");
        c.pref = PreferenceValue::ofInt(v);
    } else {
        float v = 0;
        if (!detail::parseFiniteNumber(a[2], v)) return notNumber(a[2], "a finite number");
        c.pref = PreferenceValue::ofFloat(v);
    }
    return {};
}

struct CommandForm {
    std::string_view name;
    ScriptOp op;             // parsers of commands with several forms (wait, dump) set their own
    // Both limits count the words after the command name, as Args::count() does. The parser relies
    // on minArgs for the words it reads without checking.
    std::size_t minArgs;
    std::size_t maxArgs;     // kAnyCount: the rest of the line is free text
    std::string_view usage;
    CommandParser parse;
};

// The largest size_t, so the test `count() > maxArgs` can't be true and no special case is needed.
constexpr std::size_t kAnyCount = ~std::size_t{0};
constexpr std::size_t kNamed = 64;  // a name of several unquoted words, then one more word

// A new command needs its row here, and its op needs a case in ScriptRunner::execute. The array
// size is deduced from the rows.
constexpr std::array kCommands{
    CommandForm{"wait", ScriptOp::WaitFrames, 1, 1, "wait FRAMES | wait SECONDSs", parseWait},
    CommandForm{"wait-until-scene", ScriptOp::WaitUntilScene, 1, 2, "wait-until-scene NAME [TIMEOUT]",
                parseWaitUntilScene},
    CommandForm{"wait-until-widget", ScriptOp::WaitUntilWidget, 1, 2, "wait-until-widget PATH [TIMEOUT]",
                parseWaitUntilWidget},
    CommandForm{"click", ScriptOp::Click, 1, 1, "click PATH", parseClick},
    CommandForm{"drag", ScriptOp::Drag, 4, 4, "drag PATH DX DY FRAMES", parseDrag},
    CommandForm{"touch-down", ScriptOp::TouchDown, 3, 3, "touch-down ID X Y", parseTouchAt},
    CommandForm{"touch-move", ScriptOp::TouchMove, 3, 3, "touch-move ID X Y", parseTouchAt},
    CommandForm{"touch-up", ScriptOp::TouchUp, 1, 1, "touch-up ID", parseTouchUp},
    CommandForm{"button", ScriptOp::Button, 2, kNamed, "button NAME down|up|tap", parseButton},
    CommandForm{"axis", ScriptOp::Axis, 2, kNamed, "axis NAME VALUE", parseAxis},
    CommandForm{"key", ScriptOp::Key, 2, kNamed, "key NAME down|up|tap", parseKey},
    CommandForm{"mouse", ScriptOp::Mouse, 2, 2, "mouse left|right|middle down|up|tap", parseMouse},
    CommandForm{"dump", ScriptOp::DumpUi, 1, 2, "dump ui|profile|scene [all]", parseDump},
    CommandForm{"screenshot", ScriptOp::Screenshot, 1, kAnyCount, "screenshot FILE", parseScreenshot},
    CommandForm{"log", ScriptOp::Log, 0, kAnyCount, "log TEXT", parseLog},
    CommandForm{"quit", ScriptOp::Quit, 0, 1, "quit [CODE]", parseQuit},
    CommandForm{"pref", ScriptOp::Pref, 2, kAnyCount, "pref KEY int|float|string VALUE", parsePref},
};

// The match is exact, including case. The pointer refers to the constant table, so it stays valid;
// null means an unknown command.
const CommandForm* findForm(std::string_view name) {
    for (const CommandForm& f : kCommands)
        if (f.name == name) return &f;
    return nullptr;
}

// The problem with one line, or empty; `c` is filled when the line is good.
std::string parseLine(const ScriptLine& line, ScriptCommand& c) {
    const std::string& name = line.words.front().text;
    const CommandForm* form = findForm(name);
    if (!form) return fmt::format("unknown command '{}'", name);
    const Args args{line};
    // This has to come before the parser runs, since the parsers index their words without bounds
    // checks.
    if (args.count() < form->minArgs || args.count() > form->maxArgs)
        return fmt::format("{} takes {}: usage `{}`", name,
                           form->minArgs == form->maxArgs ? fmt::format("{} word(s)", form->minArgs)
                                                          : fmt::format("at least {} word(s)", form->minArgs),
                           form->usage);
    // Set before the parser is called, so that parseWait and parseDump can replace it with the
    // form they find.
    c.op = form->op;
    if (std::string problem = form->parse(args, c); !problem.empty())
        return fmt::format("{}: {} (usage `{}`)", name, problem, form->usage);
    return {};
}

}  // namespace

// Good lines go to commands and bad ones to errors, both in file order. Commands are kept even
// when there are errors, so a caller has to ask ok() before running them, as ScriptRunner::start
// does.
Script parseScript(std::string_view text, std::string source) {
    Script script;
    script.source = std::move(source);
    int lineNumber = 0;
    // The second condition lets an empty text through once. A final newline adds no extra line:
    // after "quit\n" the remaining text is empty and the loop ends with lineNumber at 1.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t eol = text.find('\n');
        const std::string_view raw = text.substr(0, eol);
        // Without a newline this was the last line, and the empty view ends the loop. Adding 1 to
        // npos would wrap to 0 and read the same text again.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);

        const ScriptLine line = detail::splitScriptLine(raw);
        // A line that could not be split is not parsed further, so each line adds at most one
        // error.
        if (!line.problem.empty()) {
            script.errors.push_back({lineNumber, line.problem});
            continue;
        }
        // Already counted above, so blank lines don't shift the numbers in later messages.
        if (line.words.empty()) continue;
        ScriptCommand command;
        // The runner uses this number to report problems that show up only while running.
        command.line = lineNumber;
        if (std::string problem = parseLine(line, command); !problem.empty())
            script.errors.push_back({lineNumber, std::move(problem)});
        else
            script.commands.push_back(std::move(command));
    }
    return script;
}

Script loadScript(const std::filesystem::path& file) {
    std::error_code ec;
    std::ifstream in;
    // The error_code overload reports failure without throwing, and anything but a regular file,
    // such as a directory, is never opened.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An unopened stream isn't in a failed state, so is_open() has to be asked as well; bad()
    // catches a read error. An empty file passes and gives a script without commands.
    if (!in.is_open() || in.bad()) {
        Script script;
        script.source = file.string();
        script.errors.push_back({0, "cannot read the script file"});
        return script;
    }
    return parseScript(text, file.string());
}

// Gives `source:line: message`, for example `demo.txt:12: unknown command 'jump'`. The runner uses
// it for runtime failures too, so both kinds look alike.
std::string formatScriptError(const std::string& source, const ScriptError& error) {
    return fmt::format("{}:{}: {}", source, error.line, error.message);
}

}  // namespace sl
