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
    // False only when there is no display and no Xvfb to start one with.
    bool xvfbInstalled() const { return installed_; }
    const std::string& problem() const { return problem_; }

private:
    VirtualDisplay();
    ~VirtualDisplay();
    void start();

    bool ready_ = false;
    bool installed_ = true;
    std::string problem_;
    int pid_ = -1;
};

// Skips the calling test when there is no display and Xvfb is not installed; fails it when Xvfb
// is there but does not start (a broken set-up must not pass as a skip).
#define SL_REQUIRE_DISPLAY()                                                                   \
    do {                                                                                       \
        const ::sl::test::VirtualDisplay& display_ = ::sl::test::VirtualDisplay::get();        \
        if (!display_.ready()) {                                                               \
            if (!display_.xvfbInstalled()) GTEST_SKIP() << display_.problem();                 \
            FAIL() << display_.problem();                                                      \
        }                                                                                      \
    } while (false)

}  // namespace sl::test
