// The SDL2_mixer device, opened on SDL's "dummy" driver, which plays to nowhere: tests never open
// a real audio device.
#include "AudioTestSupport.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace sl;

// Opens the mixer device on a named driver, plays two voices of one clip and stops them one by one
// and all together. A second test asks for a driver that does not exist and expects a null device.
// Where the dummy driver is missing, the first test is skipped, not failed.
TEST(MixerAudioDevice, PlaysStopsAndHasChannelsForGunfire) {
    MixerOptions options;
    options.driver = "dummy";
    auto device = openMixerAudioDevice(options);
    if (!device) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_GE(device->channelCount(), 32);
    auto shot = audiotest::tone("shot", 2.0f);
    device->prepare(shot);
    // The braces hold volume, pan and loop. Both voices share one clip, so stopping the first must
    // go by its id and leave the second playing.
    const VoiceId a = device->play(shot, {0.7f, -1, false});
    const VoiceId b = device->play(shot, {1, 0.5f, true});
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->isPlaying(a));
    EXPECT_TRUE(device->isPlaying(b));
    device->stop(a);
    EXPECT_FALSE(device->isPlaying(a));
    EXPECT_TRUE(device->isPlaying(b));
    device->setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(device->masterVolume(), 0.5f);
    device->stopAll();
    EXPECT_FALSE(device->isPlaying(b));
}

TEST(MixerAudioDevice, NoSoundDeviceIsOneWarningNotAnError) {
    MixerOptions options;
    options.driver = "no-such-sound-driver";
    Log::resetCounters();
    EXPECT_EQ(openMixerAudioDevice(options), nullptr);
    // The second failure must stay quiet: the warning count below covers both calls and is still
    // 1.
    EXPECT_EQ(openMixerAudioDevice(options), nullptr) << "asking again";
    EXPECT_EQ(Log::errorCount(), 0u);
    EXPECT_EQ(Log::warningCount(), 1u);
    ASSERT_FALSE(Log::recentProblems().empty());
    EXPECT_NE(Log::recentProblems().back().find("runs silent"), std::string::npos);
}
