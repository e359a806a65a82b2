// Running a play script against the live loop, one command after another, in the input stage.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/script/Script.h"

#include "engine/script/detail/ScreenshotPath.h"
#include "engine/script/detail/StateDumps.h"
#include "engine/script/detail/WidgetLookup.h"
#include "engine/ui/Ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

namespace sl {

namespace {
// Float sums of frame times land a hair short of a whole number of seconds.
constexpr float kTimeSlack = 1e-4f;

// Script fingers 0 to 9 are shifted by a fixed base. Begin, move and end must all go through here,
// or they would name different touches.
std::int64_t fingerKey(int finger) { return detail::kScriptFingerBase + finger; }
}  // namespace

ScriptRunner::ScriptRunner(Script script, std::ostream& out, std::ostream& errors)
    : script_(std::move(script)), out_(out), errors_(errors) {
    std::error_code ec;
    // The working directory is taken once, at construction, and screenshot paths are resolved
    // against it even if the directory changes later. The error_code overload doesn't throw.
    outputDir_ = std::filesystem::current_path(ec);
}

ScriptRunner::~ScriptRunner() = default;

// Called once per frame. The second test of finished_ is needed because start() ends the run when
// the script has errors.
void ScriptRunner::onInput(Engine& engine) {
    if (finished_) return;
    if (!started_) start(engine);
    if (finished_) return;
    checkStageOrder(engine);
    runUntilHeld(engine);
}

void ScriptRunner::onEndOfFrame(Engine& engine) {
    // Remembers how far the input system had got in this frame, for checkStageOrder to compare in
    // the next one.
    if (const InputSystem* input = engine.system<InputSystem>()) inputFrameAtEnd_ = input->inputFrame();
}

void ScriptRunner::start(Engine& engine) {
    started_ = true;
    if (script_.ok()) return;
    // A script with mistakes runs nothing: list them all, so one run shows every line to fix.
    for (const ScriptError& e : script_.errors) errors_ << formatScriptError(script_.source, e) << '\n';
    errors_.flush();
    // Exit code 3 is used both for a script that doesn't parse and for a command that fails while
    // running.
    finish(engine, 3);
}

// The input system must see what a command injects in the same frame, so it has to run after us.
void ScriptRunner::checkStageOrder(Engine& engine) {
    // A negative value means no end of frame has been recorded yet, so there is nothing to
    // compare. The check is made once.
    if (orderChecked_ || inputFrameAtEnd_ < 0) return;
    const InputSystem* input = engine.system<InputSystem>();
    if (!input) return;
    orderChecked_ = true;
    // If the count was 41 at the end of the last frame and is still 41 now, the input system has
    // yet to run in this frame, which is the order wanted. A 42 means it has already run.
    if (input->inputFrame() != inputFrameAtEnd_)
        Log::warn("script {}: the script runner was added after the input system; what it injects "
                  "reaches the game one frame late",
                  script_.source);
}

// First finishes what the last command is waiting for, then executes commands in the same frame
// until one holds, fails or quits. Commands that need no waiting, such as several touch-downs in a
// row, therefore share a frame.
void ScriptRunner::runUntilHeld(Engine& engine) {
    if (hold_ != Hold::None) {
        if (!holdOver(engine)) return;
        hold_ = Hold::None;
        holding_ = nullptr;
    }
    while (next_ < script_.commands.size()) {
        // next_ moves on before the command runs, so a held command isn't executed again when its
        // hold is over; holding_ remembers it meanwhile.
        const ScriptCommand& c = script_.commands[next_++];
        // `quit` returns true, so finished_ has to be tested as well, or the commands after it
        // would still run.
        if (!execute(engine, c) || finished_) return;
        if (hold_ != Hold::None) {
            // Points into script_.commands, so that vector must not change while a command holds.
            holding_ = &c;
            return;
        }
    }
    // Running out of commands is success, and comes only after the last command's hold is over.
    finish(engine, 0);
}

// True means the script may go on in this frame. False means keep waiting, or that fail() has
// ended the run; the reference c stays good then, since fail() clears holding_ but not the
// command.
bool ScriptRunner::holdOver(Engine& engine) {
    const ScriptCommand& c = *holding_;
    const Time& time = engine.time();
    switch (hold_) {
        case Hold::None: return true;
        case Hold::Frames: return time.frameCount >= resumeFrame_;
        // `wait 3` executed in frame 10 sets resumeFrame_ to 13, and the next command runs in
        // frame 13.
        case Hold::GameTime: return time.time + kTimeSlack >= resumeTime_;
        case Hold::Scene:
            // Tested before the deadline, so a scene that becomes active in the very frame the
            // time runs out still counts.
            if (engine.activeSceneName() == c.name) return true;
            if (time.unscaledTime > deadline_ + kTimeSlack)
                fail(engine, c.line,
                     fmt::format("wait-until-scene: the scene '{}' is not active after {} s (the active scene is '{}')",
                                 c.name, c.timeout, engine.activeSceneName()));
            return false;
        case Hold::Widget: {
            const detail::WidgetLookup found = detail::findWidget(engine, c.name);
            if (found.result == detail::WidgetLookup::Result::Active) return true;
            // An ambiguous path fails at once instead of using up the timeout; a widget that is
            // merely not active yet is waited for.
            if (found.result == detail::WidgetLookup::Result::Ambiguous)
                fail(engine, c.line, fmt::format("wait-until-widget: {}", found.problem));
            else if (time.unscaledTime > deadline_ + kTimeSlack)
                fail(engine, c.line, fmt::format("wait-until-widget: after {} s, {}", c.timeout, found.problem));
            return false;
        }
        case Hold::Release: {
            // A tap: pressed in the frame the command ran, let go in the next; the script goes on in
            // the frame after that.
            if (releaseStep_++ == 0) {
                // Uses the same command as the press, only with `down` false, so the release
                // reaches the same button or key.
                pressOrRelease(engine, c, false);
                return false;
            }
            return true;
        }
        case Hold::Stroke: {
            InputSystem* input = engine.system<InputSystem>();
            // advance() moves the stroke one step per frame and returns true when it is over. If
            // the input system has gone, the hold ends too.
            return !input || stroke_.advance(*input);
        }
        case Hold::Screenshot: return reportScreenshot(engine, c);
    }
    return true;
}

// Returns false only when the command failed and the run is over. A command that needs more frames
// sets hold_ and returns true; runUntilHeld then stops and holdOver takes over.
bool ScriptRunner::execute(Engine& engine, const ScriptCommand& c) {
    const Time& time = engine.time();
    switch (c.op) {
        case ScriptOp::WaitFrames:
            // `wait 0` sets no hold, so the script goes on in the same frame.
            if (c.frames > 0) {
                hold_ = Hold::Frames;
                resumeFrame_ = time.frameCount + c.frames;
            }
            return true;
        case ScriptOp::WaitSeconds:
            if (c.seconds > 0) {
                hold_ = Hold::GameTime;
                // For `wait 2s` at game time 5 this is 7. With kTimeSlack, a clock at 6.99995
                // already counts as having arrived.
                resumeTime_ = time.time + c.seconds;
            }
            return true;
        case ScriptOp::WaitUntilScene:
            // A name the engine doesn't know fails at once, where waiting would only delay the
            // message until the timeout.
            if (!engine.hasScene(c.name))
                return fail(engine, c.line, fmt::format("wait-until-scene: there is no scene named '{}'", c.name));
            if (engine.activeSceneName() != c.name) {
                hold_ = Hold::Scene;
                // The deadline is on unscaledTime, while `wait 2s` counts time.time. holdOver has
                // to compare each with its own clock.
                deadline_ = time.unscaledTime + c.timeout;
            }
            return true;
        case ScriptOp::WaitUntilWidget: {
            const detail::WidgetLookup found = detail::findWidget(engine, c.name);
            if (found.result == detail::WidgetLookup::Result::Ambiguous)
                return fail(engine, c.line, fmt::format("wait-until-widget: {}", found.problem));
            // A widget that is already active sets no hold, so the script goes on in this frame.
            if (found.result != detail::WidgetLookup::Result::Active) {
                hold_ = Hold::Widget;
                deadline_ = time.unscaledTime + c.timeout;
            }
            return true;
        }
        case ScriptOp::Click:
        case ScriptOp::Drag: return beginStroke(engine, c);
        case ScriptOp::TouchDown:
        case ScriptOp::TouchMove:
        case ScriptOp::TouchUp: return touch(engine, c);
        case ScriptOp::Button:
        case ScriptOp::Key:
        case ScriptOp::Mouse:
            // Both down and tap press here. For a tap, Hold::Release then lets go in the next
            // frame.
            if (!pressOrRelease(engine, c, c.action != PressAction::Up)) return false;
            if (c.action == PressAction::Tap) {
                hold_ = Hold::Release;
                releaseStep_ = 0;
            }
            return true;
        case ScriptOp::Axis: {
            InputSystem* input = engine.system<InputSystem>();
            if (!input) return fail(engine, c.line, "axis: there is no input system");
            input->registerAxis(c.name).update(c.number);
            return true;
        }
        case ScriptOp::DumpUi:
        case ScriptOp::DumpProfile:
        case ScriptOp::DumpScene: return dump(engine, c);
        case ScriptOp::Screenshot: return takeScreenshot(engine, c);
        case ScriptOp::Log: {
            detail::Json line = detail::lineStart(engine);
            line["log"] = c.text;
            // Every output line is flushed, so a program reading the output sees it while the game
            // is still running.
            out_ << detail::jsonText(line) << '\n' << std::flush;
            return true;
        }
        case ScriptOp::Quit: finish(engine, c.exitCode); return true;
        case ScriptOp::Pref: return writePreference(engine, c);
    }
    return true;
}

// Called by execute() for the press and by holdOver() for the second half of a tap. It therefore
// goes by `down`, not by c.action, which still says Tap at the release.
bool ScriptRunner::pressOrRelease(Engine& engine, const ScriptCommand& c, bool down) {
    InputSystem* input = engine.system<InputSystem>();
    const char* command = c.op == ScriptOp::Key ? "key" : c.op == ScriptOp::Mouse ? "mouse" : "button";
    if (!input) return fail(engine, c.line, fmt::format("{}: there is no input system", command));
    if (c.op == ScriptOp::Key) {
        input->injectKey(c.name, down);
    } else if (c.op == ScriptOp::Mouse) {
        input->injectMouseButton(c.finger, down);
    } else {
        VirtualButton& button = input->registerButton(c.name);
        if (down) button.press();
        else button.release();
    }
    return true;
}

bool ScriptRunner::beginStroke(Engine& engine, const ScriptCommand& c) {
    const char* command = c.op == ScriptOp::Click ? "click" : "drag";
    InputSystem* input = engine.system<InputSystem>();
    if (!input) return fail(engine, c.line, fmt::format("{}: there is no input system", command));
    if (!engine.system<UiSystem>())
        return fail(engine, c.line, fmt::format("{}: there is no UI system to take the pointer", command));
    // Unlike wait-until-widget, this doesn't wait: the widget has to be active now. A script that
    // expects it to appear needs a wait-until-widget before the click.
    const detail::WidgetLookup found = detail::findWidget(engine, c.name);
    if (found.result != detail::WidgetLookup::Result::Active)
        return fail(engine, c.line, fmt::format("{}: {}", command, found.problem));
    const bool isDrag = c.op == ScriptOp::Drag;
    // A click is a stroke with no offset and 0 frames. Since a drag has at least 1 frame, the two
    // can't be confused.
    stroke_.begin(*input, found.centre, isDrag ? c.point : Vector2{}, isDrag ? c.frames : 0);
    hold_ = Hold::Stroke;
    return true;
}

bool ScriptRunner::touch(Engine& engine, const ScriptCommand& c) {
    InputSystem* input = engine.system<InputSystem>();
    if (!input) return fail(engine, c.line, "touch: there is no input system");
    // fingersDown_ holds each finger that is down once, with its last position. It lets wrong
    // sequences, such as a move without a down, fail here before anything is injected.
    auto down = std::find_if(fingersDown_.begin(), fingersDown_.end(),
                             [&](const FingerDown& f) { return f.id == c.finger; });
    if (c.op == ScriptOp::TouchDown) {
        if (down != fingersDown_.end())
            return fail(engine, c.line, fmt::format("touch-down: finger {} is already down", c.finger));
        fingersDown_.push_back({c.finger, c.point});
        input->injectTouchBegin(fingerKey(c.finger), c.point);
        return true;
    }
    if (down == fingersDown_.end())
        return fail(engine, c.line,
                    fmt::format("{}: finger {} is not down", c.op == ScriptOp::TouchMove ? "touch-move" : "touch-up",
                                c.finger));
    if (c.op == ScriptOp::TouchMove) {
        down->position = c.point;
        input->injectTouchMove(fingerKey(c.finger), c.point);
    } else {
        // touch-up has no coordinates, so the touch ends where it last was: down at 10 20, moved
        // to 50 60, it ends at 50 60. The position must be read before erase() makes the iterator
        // invalid.
        input->injectTouchEnd(fingerKey(c.finger), down->position);
        fingersDown_.erase(down);
    }
    return true;
}

bool ScriptRunner::dump(Engine& engine, const ScriptCommand& c) {
    const detail::DumpKind kind = c.op == ScriptOp::DumpUi        ? detail::DumpKind::Ui
                                  : c.op == ScriptOp::DumpProfile ? detail::DumpKind::Profile
                                                                  : detail::DumpKind::Scene;
    detail::Json line = detail::lineStart(engine);
    std::string problem;
    // The dump is built completely before anything is written, so a failed one leaves no half line
    // in the output.
    if (!detail::fillDump(engine, kind, line, problem, c.allObjects))
        return fail(engine, c.line, fmt::format("dump {}: {}", detail::dumpKindName(kind), problem));
    out_ << detail::jsonText(line) << '\n' << std::flush;
    return true;
}

bool ScriptRunner::writePreference(Engine& engine, const ScriptCommand& c) {
    PreferenceStore* store = engine.service<PreferenceStore>();
    if (!store) return fail(engine, c.line, "pref: there is no preference store");
    // The value is written in the kind the script named. Then it is read back, and both kind and
    // value have to match for the command to succeed.
    switch (c.pref.kind) {
        case PreferenceKind::Int: store->setInt(c.name, c.pref.intValue); break;
        case PreferenceKind::Float: store->setFloat(c.name, c.pref.floatValue); break;
        case PreferenceKind::String: store->setString(c.name, c.pref.stringValue); break;
    }
    // A store opened read-only keeps its old value (and says so in the log): the script must not go
    // on as if the game would now read the new one.
    const bool kept = store->kindOf(c.name) == c.pref.kind &&
                      (c.pref.kind == PreferenceKind::Int     ? store->getInt(c.name) == c.pref.intValue
                       : c.pref.kind == PreferenceKind::Float ? store->getFloat(c.name) == c.pref.floatValue
                                                              : store->getString(c.name) == c.pref.stringValue);
    if (!kept) return fail(engine, c.line, fmt::format("pref: the preference store did not keep '{}'", c.name));
    return true;
}

bool ScriptRunner::takeScreenshot(Engine& engine, const ScriptCommand& c) {
    // Without a screenshot function, for example in a run without a window, the command is skipped
    // but not failed. The output line says written is false, and the script goes on.
    if (!screenshot_) {
        Log::warn("script {}:{}: screenshot needs a window; '{}' skipped", script_.source, c.line, c.text);
        detail::Json line = detail::lineStart(engine);
        line["screenshot"] = c.text;
        line["written"] = false;
        out_ << detail::jsonText(line) << '\n' << std::flush;
        return true;
    }
    std::string refused;
    std::filesystem::path file;
    if (!detail::resolveScreenshotPath(outputDir_, c.text, screenshotsWritten_, file, refused))
        return fail(engine, c.line, fmt::format("screenshot: refused '{}': {}", c.text, refused));
    screenshotsWritten_.insert(file);  // this run's own file from now on: a later shot may replace it
    // Shared with the callback, which may be called after this function has returned. Capturing
    // the pointer instead of `this` keeps the record alive for as long as either side needs it.
    auto pending = std::make_shared<PendingScreenshot>();
    pending->frame = engine.time().frameCount;
    screenshotPending_ = pending;
    screenshot_(file.string(), [pending](bool written, const std::string& problem) {
        pending->reported = true;
        pending->written = written;
        pending->problem = problem;
    });
    // The callback may already have run inside the call above. Then the result is reported in this
    // frame and no hold is set.
    if (pending->reported) return reportScreenshot(engine, c);
    hold_ = Hold::Screenshot;  // "written" is said only once the file is there
    return true;
}

bool ScriptRunner::reportScreenshot(Engine& engine, const ScriptCommand& c) {
    const PendingScreenshot& pending = *screenshotPending_;
    if (!pending.reported) {
        // The report has to be in by the time the script is next asked in a later frame. Asked in
        // frame 10, a shot still unreported in frame 11 ends the run.
        if (engine.time().frameCount > pending.frame)
            fail(engine, c.line, fmt::format("screenshot: the window did not write '{}'", c.text));
        return false;
    }
    detail::Json line = detail::lineStart(engine);
    // The frame in which the shot was asked for, as this line may be written in a later one.
    line["frame"] = pending.frame;
    line["screenshot"] = c.text;
    line["written"] = pending.written;
    if (!pending.written) line["problem"] = pending.problem;
    out_ << detail::jsonText(line) << '\n' << std::flush;
    // The output line comes first, so a failed shot shows up both there, with its problem, and in
    // the error stream.
    if (!pending.written)
        return fail(engine, c.line, fmt::format("screenshot: cannot write '{}': {}", c.text, pending.problem));
    return true;
}

// Returns false in every case, so that callers can write `return fail(...)`. The message is
// flushed before the engine is asked to quit.
bool ScriptRunner::fail(Engine& engine, int line, const std::string& message) {
    errors_ << formatScriptError(script_.source, {line, message}) << '\n' << std::flush;
    finish(engine, 3);
    return false;
}

// Clearing the hold here leaves nothing for a later frame to resume, and finished_ makes onInput
// return at once if the engine still runs frames after the request to quit.
void ScriptRunner::finish(Engine& engine, int exitCode) {
    finished_ = true;
    exitCode_ = exitCode;
    hold_ = Hold::None;
    holding_ = nullptr;
    engine.requestQuit(exitCode);
}

}  // namespace sl
