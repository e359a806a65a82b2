#include "engine/app/detail/FramePacer.h"

#include <gtest/gtest.h>

using namespace sl::detail;
using namespace std::chrono_literals;

// Synthetic clock readings: what the pacer asks the loop to sleep after each frame.
TEST(FramePacer, HoldsTheTargetRateWithoutDrift) {
    FramePacer pacer;
    const auto t0 = FramePacer::Clock::time_point{} + 10s;
    const auto period = 1s / 60.0;
    auto now = t0;
    // Frames that take 5 ms sleep out the rest of their period, deadline after deadline.
    for (int i = 1; i <= 10; ++i) {
        now += 5ms;
        const auto sleep = pacer.sleepAfterFrame(now, 60);
        now += sleep;
        EXPECT_NEAR(std::chrono::duration<double>(now - t0).count(), i * period.count() + 0.005, 1e-6);
    }
    // A frame that ran a little late gets no sleep, and the next one a shorter sleep: the cadence holds.
    now += 20ms;
    EXPECT_EQ(pacer.sleepAfterFrame(now, 60), FramePacer::Clock::duration::zero());
    now += 5ms;
    now += pacer.sleepAfterFrame(now, 60);
    EXPECT_NEAR(std::chrono::duration<double>(now - t0).count(), 12 * period.count() + 0.005, 1e-6);
}

TEST(FramePacer, ThirtyFramesPerSecondSleepsTwiceAsLong) {
    FramePacer a, b;
    const auto t = FramePacer::Clock::time_point{} + 1s;
    a.sleepAfterFrame(t, 60);
    b.sleepAfterFrame(t, 30);
    const auto t2 = t + 2ms;
    const double sixty = std::chrono::duration<double>(a.sleepAfterFrame(t2, 60)).count();
    const double thirty = std::chrono::duration<double>(b.sleepAfterFrame(t2, 30)).count();
    EXPECT_NEAR(sixty, 1.0 / 60 * 2 - 0.002, 1e-6);
    EXPECT_NEAR(thirty, 1.0 / 30 * 2 - 0.002, 1e-6);
}

TEST(FramePacer, FallingFarBehindStartsAfreshAndUncappedNeverSleeps) {
    FramePacer pacer;
    auto now = FramePacer::Clock::time_point{} + 1s;
    pacer.sleepAfterFrame(now, 60);
    now += 500ms;  // a long stall
    EXPECT_EQ(pacer.sleepAfterFrame(now, 60), FramePacer::Clock::duration::zero());
    now += 5ms;
    const auto sleep = pacer.sleepAfterFrame(now, 60);
    EXPECT_NEAR(std::chrono::duration<double>(sleep).count(), 1.0 / 60 - 0.005, 1e-6) << "no rush of catch-up frames";
    EXPECT_EQ(pacer.sleepAfterFrame(now, 0), FramePacer::Clock::duration::zero());
    EXPECT_EQ(pacer.sleepAfterFrame(now, -5), FramePacer::Clock::duration::zero());
}
