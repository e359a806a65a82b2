#pragma once
// Scripted play: drive the running game from a plain-text script and read back what a player sees.
//
// A script is one command per line; '#' starts a comment; blank lines are skipped. The grammar is
// written out in docs/SCRIPTING.md. parseScript checks every line before anything runs: an unknown
// command, a wrong number of words or a bad number is an error naming its line, and a script with
// errors runs nothing.
//
// ScriptRunner is an engine system that executes the commands one after another against the live
// loop, in its input stage. Add it FIRST, before the input system and the UI, so that what a command
// injects reaches the game in the frame the command runs (a warning is logged otherwise). Pointer
// commands need the input and UI systems; key, button and axis commands the input system; `pref` and
// `dump profile` the preference store service; a missing one is an error of the line that needs it.
//
// Commands that take no time run back to back in one frame; `wait`, `wait-until-*`, taps, clicks,
// drags and a window's `screenshot` (until the picture is written) hold the script for the frames
// they need (a tap or a click lets go one frame after it pressed, and the next command runs
// in the frame after that, once the game has seen the release).
//
// Output: every dump, `log` and `screenshot` writes one JSON object on one line to `out`, each with
// the frame number. Errors go to `errors` as "FILE:LINE: message". On `quit CODE` the runner asks
// the engine to quit with that code; at the end of the script it quits with 0; on any error with 3.
// A command that fails changes nothing: it is checked completely before it acts.
//
// Coordinates (touch-down/move, drag) are pixels of the drawable, origin at the bottom left, y up,
// as the input system reads them. Widget paths are the object names from the canvas down, joined by
// '/' ("HUD/Pause/Resume"); a name that only one widget has also works alone.
#include "engine/core/EngineSystem.h"
#include "engine/script/detail/PointerStroke.h"
#include "engine/script/detail/ScriptCommand.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class PreferenceStore;

class Engine;

struct ScriptError {
    int line = 0;  // 1-based; 0 when the file itself cannot be read
    std::string message;
};

struct Script {
    std::string source;  // file name (or a label), used in messages
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
};

Script parseScript(std::string_view text, std::string source = "script");
// Reads and parses a file; an unreadable file is one error at line 0.
Script loadScript(const std::filesystem::path& file);
// "FILE:LINE: message", as printed on standard error.
std::string formatScriptError(const std::string& source, const ScriptError& error);

class ScriptRunner : public EngineSystem {
public:
    // Asked in the input stage of a frame to write `file` as a PNG of that frame once it is drawn,
    // and to call `done` with the outcome (and the reason when it was not written): at once, or by
    // the end of that frame. The script goes on once it has heard. The windowed application supplies
    // one; without it `screenshot` is skipped with a warning.
    using ScreenshotDone = std::function<void(bool written, const std::string& problem)>;
    using ScreenshotWriter = std::function<void(const std::string& file, ScreenshotDone done)>;

    // The streams are not owned and must outlive the runner.
    explicit ScriptRunner(Script script, std::ostream& out, std::ostream& errors);
    ~ScriptRunner() override;

    void setScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }
    // Screenshots are written under this directory (by default the current directory when the
    // runner was made), by relative names only; see detail/ScreenshotPath.h. The writer gets the
    // full path.
    void setOutputDirectory(std::filesystem::path dir) { outputDir_ = std::move(dir); }
    const std::filesystem::path& outputDirectory() const { return outputDir_; }

    bool finished() const { return finished_; }  // the last command ran, or quit, or an error
    int exitCode() const { return exitCode_; }    // 0, the script's quit code, or 3 after an error
    const Script& script() const { return script_; }

    void onInput(Engine& engine) override;
    void onEndOfFrame(Engine& engine) override;

private:
    enum class Hold { None, Frames, GameTime, Scene, Widget, Release, Stroke, Screenshot };
    struct PendingScreenshot {
        int frame = 0;  // of the picture
        bool reported = false;
        bool written = false;
        std::string problem;
    };

    void start(Engine& engine);
    void runUntilHeld(Engine& engine);
    bool holdOver(Engine& engine);                       // false while the script must wait
    bool execute(Engine& engine, const ScriptCommand& c);  // false after reporting an error
    bool pressOrRelease(Engine& engine, const ScriptCommand& c, bool down);
    bool beginStroke(Engine& engine, const ScriptCommand& c);
    bool touch(Engine& engine, const ScriptCommand& c);
    bool dump(Engine& engine, const ScriptCommand& c);
    bool writePreference(Engine& engine, const ScriptCommand& c);
    bool takeScreenshot(Engine& engine, const ScriptCommand& c);
    bool reportScreenshot(Engine& engine, const ScriptCommand& c);  // false after reporting an error
    bool fail(Engine& engine, int line, const std::string& message);
    void finish(Engine& engine, int exitCode);
    void checkStageOrder(Engine& engine);

    Script script_;
    std::ostream& out_;
    std::ostream& errors_;
    ScreenshotWriter screenshot_;
    std::filesystem::path outputDir_;
    std::set<std::filesystem::path> screenshotsWritten_;  // by this run: only these may be replaced

    std::size_t next_ = 0;                    // index of the next command to run
    const ScriptCommand* holding_ = nullptr;  // the command the script waits on
    Hold hold_ = Hold::None;
    int resumeFrame_ = 0;
    float resumeTime_ = 0;       // game time
    float deadline_ = 0;         // unscaled time
    int releaseStep_ = 0;        // a tap's frames since the press
    detail::PointerStroke stroke_;
    std::shared_ptr<PendingScreenshot> screenshotPending_;  // shared with the writer's report
    struct FingerDown {
        int id;
        Vector2 position;
    };
    std::vector<FingerDown> fingersDown_;  // touch-down fingers not yet lifted, where they are

    bool started_ = false;
    bool finished_ = false;
    int exitCode_ = 0;
    int inputFrameAtEnd_ = -1;   // the input system's stage count at the end of the last frame
    bool orderChecked_ = false;
};

// Dumps for runs without a script (`--dump-on-exit ui,profile,scene`): `list` names the dumps,
// separated by commas, written in that order as JSON lines. Unknown names are logged and skipped.
void writeDumps(Engine& engine, std::string_view list, std::ostream& out);
// Empty when every name in `list` is a dump; otherwise a message naming the first that is not
// (for refusing a bad command line before the game starts).
std::string dumpListProblem(std::string_view list);
// The whole preference store as one JSON object, {KEY: {"kind": ..., "value": ...}}, in key order:
// the profile dump's content, also printed by the support command --print-profile.
std::string preferencesAsJson(const PreferenceStore& store, int indent = 2);

}  // namespace sl
