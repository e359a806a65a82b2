// The null device behaves like a real one (channels, durations, loops, stale ids, master volume)
// and records what played.
#include "AudioTestSupport.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace sl;
using audiotest::tone;

// Plays clips on the null device and moves its time by hand with advance(), so clips end at exact
// moments and no test waits. Voices are followed by the id that play() returns, which is false
// when nothing was started. The tests also read the device's own records: the history, the total
// of plays and the count of dropped ones.
TEST(NullAudioDevice, AClipPlaysForItsDurationAndALoopUntilStopped) {
    NullAudioDevice device;
    auto shot = tone("shot", 0.5f);
    auto hum = tone("hum", 0.2f);
    const VoiceId once = device.play(shot, {0.8f, -0.5f, false});
    const VoiceId looping = device.play(hum, {1, 0, true});
    ASSERT_TRUE(once);
    ASSERT_TRUE(looping);
    EXPECT_TRUE(device.isPlaying(once));
    EXPECT_FLOAT_EQ(device.voiceVolume(once), 0.8f);
    EXPECT_FLOAT_EQ(device.voicePan(once), -0.5f);
    // After 0.4 s the half-second shot is still on; another 0.11 s makes 0.51 s and ends it.
    device.advance(0.4f);
    EXPECT_TRUE(device.isPlaying(once));
    device.advance(0.11f);
    EXPECT_FALSE(device.isPlaying(once));
    EXPECT_TRUE(device.isPlaying(looping));
    // Ten seconds are 50 rounds of the 0.2 s hum, which ends only when it is stopped.
    device.advance(10);
    EXPECT_TRUE(device.isPlaying(looping));
    device.stop(looping);
    EXPECT_FALSE(device.isPlaying(looping));
    EXPECT_EQ(device.playingCount(), 0);
}

TEST(NullAudioDevice, AStaleIdNeverReachesTheChannelsNextSound) {
    // With a single channel the second sound has to take the place of the first, so the old and
    // the new id point at the same channel and must still differ.
    NullAudioDevice device(1);
    const VoiceId first = device.play(tone("a", 0.1f));
    device.advance(0.2f);
    const VoiceId second = device.play(tone("b", 1.0f));
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    device.stop(first);  // the old id: ignored
    // Had the stale id reached the channel, the volume of the second sound would read 0.1 instead
    // of 1.
    device.setVoiceMix(first, 0.1f, 0);
    EXPECT_TRUE(device.isPlaying(second));
    EXPECT_FLOAT_EQ(device.voiceVolume(second), 1.0f);
}

TEST(NullAudioDevice, GunfireFitsTheChannelsAndTheExcessIsDropped) {
    NullAudioDevice device;
    EXPECT_GE(device.channelCount(), 32);
    auto shot = tone("shot", 1.0f);
    for (int i = 0; i < device.channelCount(); ++i) ASSERT_TRUE(device.play(shot)) << "shot " << i;
    // With each channel busy, the next play is refused: its id is false and it counts as dropped,
    // not among the total plays.
    EXPECT_FALSE(device.play(shot));
    EXPECT_EQ(device.droppedPlays(), 1);
    EXPECT_EQ(device.playingCount("shot"), device.channelCount());
    EXPECT_EQ(device.totalPlays(), device.channelCount());
    device.stopAll();
    EXPECT_EQ(device.playingCount(), 0);
}

TEST(NullAudioDevice, TheHistoryKeepsWhatWasPlayedAndHow) {
    NullAudioDevice device;
    device.play(tone("click", 0.05f), {0.5f, 0, false});
    device.advance(1);
    device.play(tone("boom", 0.05f), {2.0f, 3.0f, true});  // clamped to 1 and 1
    const auto h = device.history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].clip->name(), "click");
    EXPECT_FLOAT_EQ(h[0].volume, 0.5f);
    // The time of an entry is the device's time when the play began, here after advance(1).
    EXPECT_DOUBLE_EQ(h[1].time, 1.0);
    EXPECT_FLOAT_EQ(h[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(h[1].pan, 1.0f);
    EXPECT_TRUE(h[1].loop);
    EXPECT_EQ(device.playCount("click"), 1);
    ASSERT_NE(device.lastPlay(), nullptr);
    EXPECT_EQ(device.lastPlay()->clip->name(), "boom");
    // Each tick lasts 0.01 s and is over before the next, so none is dropped, although "boom"
    // keeps looping on its channel. The total is kHistory + 10 ticks plus "click" and "boom",
    // hence kHistory + 12; the history itself stops growing at kHistory.
    for (int i = 0; i < NullAudioDevice::kHistory + 10; ++i) {
        device.play(tone("tick", 0.01f));
        device.advance(0.02f);
    }
    EXPECT_EQ(device.history().size(), static_cast<std::size_t>(NullAudioDevice::kHistory));
    EXPECT_EQ(device.playCount("click"), 0) << "the oldest entries make room";
    EXPECT_EQ(device.totalPlays(), NullAudioDevice::kHistory + 12);
}

TEST(NullAudioDevice, MasterVolumeIsClampedAndNonsenseIsRefused) {
    NullAudioDevice device;
    Log::resetCounters();
    struct Case { float in, out; };
    // Values outside 0 to 1 are pulled to the nearer end: 1.7 becomes 1 and -1 becomes 0.
    for (Case c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{1.7f, 1.0f}, Case{-1.0f, 0.0f}}) {
        device.setMasterVolume(c.in);
        EXPECT_FLOAT_EQ(device.masterVolume(), c.out) << c.in;
    }
    device.setMasterVolume(0.25f);
    // Not-a-number has no nearer end, so it is refused with an error and the 0.25 set before
    // stays.
    device.setMasterVolume(NAN);
    EXPECT_FLOAT_EQ(device.masterVolume(), 0.25f);
    // The same goes for the volume of a single play: no voice starts, and this is the second error
    // counted below.
    EXPECT_FALSE(device.play(tone("x", 0.1f), {NAN, 0, false}));
    EXPECT_EQ(Log::errorCount(), 2u);
    EXPECT_FALSE(device.play(nullptr));
    EXPECT_EQ(device.playingCount(), 0);
}
