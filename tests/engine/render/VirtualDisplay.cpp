/*
 * Finds an X display for the process or starts one, once. The constructor sets the environment
 * that later windows read, keeps a DISPLAY that is already set, and otherwise has start() fork an
 * Xvfb whose display number comes back through a pipe. Each way out of start() leaves either
 * ready_ set or a reason in problem_. The destructor stops a server only if this process started
 * it.
 */
#include "VirtualDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sl::test {
namespace {

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty entry is skipped, although a shell would read it as the current directory.
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

VirtualDisplay& VirtualDisplay::get() {
    static VirtualDisplay display;
    return display;
}

VirtualDisplay::VirtualDisplay() {
    // Same pictures everywhere: Mesa's software rasteriser, through X11.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // The final 0 keeps a driver the caller has already chosen; the software rasteriser above is
    // forced.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        ready_ = true;
        return;
    }
    start();
}

void VirtualDisplay::start() {
    if (!onPath("Xvfb")) {
        installed_ = false;
        problem_ = "no DISPLAY and Xvfb is not installed (Debian package xvfb): the window tests cannot run";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno);
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        // -displayfd: Xvfb takes the first free display number and writes it here once it is ready.
        // -noreset: without it the server restarts whenever its last client leaves, and the next
        // window opened in this process finds no display.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its copy of the write end: if Xvfb then dies, read() returns 0 at once
    // instead of the loop waiting out its 15 seconds.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        problem_ = std::string("cannot start Xvfb: ") + std::strerror(errno);
        return;
    }
    pid_ = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on to the newline: "99\n" ends up as DISPLAY
    // ":99". The 15 seconds limit each poll, not the whole loop.
    while (number.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty()) {
        problem_ = "Xvfb did not report a display number";
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    ready_ = true;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Reaps the child, so the process ends only after the server is gone.
        waitpid(pid_, &status, 0);
    }
}

}  // namespace sl::test
