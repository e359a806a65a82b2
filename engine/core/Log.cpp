/*
 * Sends messages through one logger, built on first use, to standard error, a problem counter and,
 * after init succeeds with a directory, a rotating file. The counter is an ordinary sink on that
 * logger, so the counts and recent texts cover only what passes the logger's level. At
 * Level::Error, for example, warnings are neither printed nor counted.
 */
#include "engine/core/Log.h"

#include "engine/core/PrivateDirectory.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <deque>
#include <mutex>

namespace sl {
namespace {

// Counts problems and keeps the last few, so tests and the exit summary can report them.
class ProblemSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::size_t warnings = 0;
    std::size_t errors = 0;
    std::deque<std::string> recent;

protected:
    // base_sink calls this with its mutex held, so the counters and the queue change together.
    // Critical messages also count as errors, since everything above warn takes the else branch.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (msg.level < spdlog::level::warn) return;
        if (msg.level == spdlog::level::warn) ++warnings; else ++errors;
        recent.emplace_back(msg.payload.data(), msg.payload.size());
        // The 65th entry pushes out the oldest, which keeps the queue at 64.
        if (recent.size() > 64) recent.pop_front();
    }
    void flush_() override {}
};

std::shared_ptr<ProblemSink>& problemSink() {
    static auto sink = std::make_shared<ProblemSink>();
    return sink;
}

std::shared_ptr<spdlog::logger>& loggerPtr() {
    static std::shared_ptr<spdlog::logger> log = [] {
        auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("stormline", spdlog::sinks_init_list{err, problemSink()});
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        // Warnings and worse are flushed at once, so they do not wait in a buffer if the process
        // dies.
        l->flush_on(spdlog::level::warn);
        return l;
    }();
    return log;
}

spdlog::level::level_enum toSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Trace: return spdlog::level::trace;
        case Log::Level::Debug: return spdlog::level::debug;
        case Log::Level::Info: return spdlog::level::info;
        case Log::Level::Warn: return spdlog::level::warn;
        case Log::Level::Error: return spdlog::level::err;
        case Log::Level::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

spdlog::logger& Log::logger() { return *loggerPtr(); }

bool Log::init(const std::filesystem::path& logDir, Level level) {
    // Set first, so the level applies even when the file cannot be opened.
    setLevel(level);
    if (logDir.empty()) return true;
    std::error_code ec;
    if (!createPrivateDirectories(logDir, ec)) {
        error("cannot create the log directory {}: {}", logDir.string(), ec.message());
        return false;
    }
    try {
        // Rotates at 2 MiB and keeps up to three older files beside the current one.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (logDir / "stormline.log").string(), 2 * 1024 * 1024, 3);
        // This sink joins after the logger's own set_pattern call, so it needs a pattern of its
        // own; this one adds the date.
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        logger().sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
        error("cannot open the log file in {}: {}", logDir.string(), e.what());
        return false;
    }
    return true;
}

void Log::setLevel(Level level) { logger().set_level(toSpd(level)); }

// Matches exact lower-case names; "Info" returns false and leaves out unchanged.
bool Log::parseLevel(const std::string& text, Level& out) {
    static const std::pair<const char*, Level> names[] = {
        {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
        {"warn", Level::Warn},   {"error", Level::Error}, {"off", Level::Off}};
    for (const auto& [name, level] : names) {
        if (text == name) {
            out = level;
            return true;
        }
    }
    return false;
}

std::size_t Log::warningCount() { return problemSink()->warnings; }
std::size_t Log::errorCount() { return problemSink()->errors; }

void Log::resetCounters() {
    problemSink()->warnings = 0;
    problemSink()->errors = 0;
    problemSink()->recent.clear();
}

std::vector<std::string> Log::recentProblems() {
    return {problemSink()->recent.begin(), problemSink()->recent.end()};
}

}  // namespace sl
