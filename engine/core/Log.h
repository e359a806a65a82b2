#pragma once
// Logging for the engine and the game.
//
// Everything goes to one logger: standard error plus, once Log::init has been given a directory,
// a rotating file that players can attach to bug reports (flushed at every warning and above).
// Messages use the {} placeholder format: Log::error("asset {} row {}: {}", name, row, what).
// Tests can count warnings and errors, and read the last messages, to assert what was reported.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace sl {

class Log {
public:
    enum class Level { Trace, Debug, Info, Warn, Error, Off };

    // Installs the stderr sink and, when logDir is not empty, a rotating file "stormline.log" in it.
    // Returns false (and keeps logging to stderr) when the directory cannot be created.
    static bool init(const std::filesystem::path& logDir, Level level);
    static void setLevel(Level level);
    static bool parseLevel(const std::string& text, Level& out);

    template <typename... Args>
    static void trace(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().trace(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().debug(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().info(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().warn(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        logger().error(fmt, std::forward<Args>(args)...);
    }

    // Counters of warnings and errors since start or the last resetCounters(), for tests and
    // for the headless runner's exit summary.
    static std::size_t warningCount();
    static std::size_t errorCount();
    static void resetCounters();
    // The most recent messages of level warning and above (at most 64), oldest first.
    static std::vector<std::string> recentProblems();

    static spdlog::logger& logger();
};

}  // namespace sl
