#pragma once
// A display for the tests that open a window. When DISPLAY is unset, one Xvfb server is started
// for this test process (it picks a free display number itself) and stopped when the process
// ends. Drawing goes through Mesa's software rasteriser, so pictures do not depend on the GPU.
#include <string>

namespace sl::test {

class VirtualDisplay {
public:
    // The display, started on first use. ready() is false when there is none (see problem()).
    static VirtualDisplay& get();
    bool ready() const { return ready_; }
    const std::string& problem() const { return problem_; }

private:
    VirtualDisplay();
    ~VirtualDisplay();
    void start();

    bool ready_ = false;
    std::string problem_;
    int pid_ = -1;
};

// Skips the calling test, with the reason, when no display can be had.
#define SL_REQUIRE_DISPLAY()                                                                   \
    do {                                                                                       \
        if (!::sl::test::VirtualDisplay::get().ready())                                        \
            GTEST_SKIP() << ::sl::test::VirtualDisplay::get().problem();                       \
    } while (false)

}  // namespace sl::test
