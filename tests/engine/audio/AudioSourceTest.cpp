// Sources and point sounds in the engine, heard through the null device.
#include "AudioTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace sl;
using audiotest::tone;

namespace {

// Plays sources and point sounds through an engine whose AudioDevice service is the null device,
// then asks that device what it plays, how loud and on which side. SetUp registers the device
// before it adds the AudioSystem. The device is declared ahead of the engine, so it is destroyed
// after it and the pointer held as a service stays good until the engine is gone. The last test
// leaves the fixture out to run without a device.
struct AudioFixture : ::testing::Test {
    NullAudioDevice device;
    Engine engine;
    AudioSystem* audio = nullptr;
    void SetUp() override {
        Log::resetCounters();
        engine.setService<AudioDevice>(&device);
        audio = &engine.addSystem(std::make_unique<AudioSystem>());
    }
    // Places the object before it adds the source. The engine makes the object, and tests that end
    // one early go through engine.destroy.
    AudioSource& source(const char* name = "Speaker", Vector3 at = {}) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<AudioSource>();
    }
    // The step is fixed, so the end of a clip can be worked out: half a second is 30 frames.
    void frames(int n) { engine.runFrames(n, 1.0f / 60.0f); }
};

}  // namespace

TEST_F(AudioFixture, PlayStopLoopAndIsPlaying) {
    AudioSource& s = source();
    s.setClip(tone("walk", 0.5f));
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(40);  // 0.67 s
    EXPECT_FALSE(s.isPlaying()) << "a clip that does not loop ends";
    s.loop = true;
    s.play();
    // 120 frames are 2 s, four times the length of the clip, so only looping can keep it going.
    frames(120);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(device.lastPlay()->loop);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device.playingCount(), 0);
}

TEST_F(AudioFixture, ChangingTheClipStopsTheOldOneAndTheSameClipChangesNothing) {
    AudioSource& s = source();
    auto walk = tone("walk", 1.0f), sprint = tone("sprint", 1.0f);
    s.loop = true;
    s.setClip(walk);
    s.play();
    // Setting the clip it already has must not restart the sound: the device still counts one
    // play.
    s.setClip(walk);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(device.totalPlays(), 1);
    // A different clip stops the old one but does not start by itself; that takes another play().
    s.setClip(sprint);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device.playingCount("walk"), 0);
    s.play();
    EXPECT_EQ(device.playingCount("sprint"), 1);
}

TEST_F(AudioFixture, OneShotsPlayBesideTheClipAndStopWithIt) {
    AudioSource& s = source();
    s.volume = 0.5f;
    s.setClip(tone("hum", 5.0f));
    s.play();
    s.playOneShot(tone("click", 1.0f), 0.5f);
    s.playOneShot(tone("click", 1.0f));
    EXPECT_EQ(device.playingCount("click"), 2);
    // Entry 0 is the hum. A one-shot's own scale multiplies the source's volume: 0.5 * 0.5 = 0.25,
    // and with the default scale the next one gets the full 0.5.
    EXPECT_FLOAT_EQ(device.history()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(device.history()[2].volume, 0.5f);
    s.stop();
    EXPECT_EQ(device.playingCount(), 0);
    // The click is started after stop(), with no clip running, so isPlaying() must answer for the
    // clip alone.
    s.playOneShot(tone("click", 1.0f));
    EXPECT_FALSE(s.isPlaying()) << "a one-shot is not the source's clip";
}

TEST_F(AudioFixture, DisablingASourceSilencesItAndPlayOnEnableStartsIt) {
    AudioSource& s = source();
    s.setClip(tone("fire", 5.0f));
    s.loop = true;
    s.playOnEnable = true;
    // The source was already enabled when playOnEnable was set, so it is switched off and on again
    // to bring about a fresh enable.
    s.setEnabled(false);
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().setActive(false);
    EXPECT_EQ(device.playingCount("fire"), 0);
    s.gameObject().setActive(true);
    EXPECT_EQ(device.playingCount("fire"), 1);
    engine.destroy(s.gameObject());
    // The device is asked only after a frame has run on the destroyed object.
    frames(1);
    EXPECT_EQ(device.playingCount(), 0);
}

TEST_F(AudioFixture, SpatialSoundsFadeWithDistanceAndPanToTheirSide) {
    GameObject& camera = engine.createObject("Camera");
    camera.addComponent<AudioListener>();
    AudioSource& s = source("Far right", {20, 0, 0});
    s.spatial = true;
    s.setClip(tone("crackle", 10.0f));
    s.loop = true;
    s.play();
    // Up to 5 away a sound is at full volume, beyond that it fades as 5 / distance: at 20 that is
    // 0.25. It holds from the first moment, before any frame has run.
    EXPECT_NEAR(device.lastPlay()->volume, 5.0f / 20.0f, 1e-4f) << "starts at its place's volume";
    // Even a sound exactly to the right is panned 0.8, not 1, so the other ear still hears some of
    // it.
    EXPECT_NEAR(device.lastPlay()->pan, 0.8f, 1e-4f);
    struct Case { Vector3 at; float gain; };
    // At 3 the gain is held at 1; at 10 it is 5 / 10 and at 40 it is 5 / 40 = 0.125. At 61 the
    // formula would still give about 0.08, but the sound is out of range and must be silent.
    const Case cases[] = {{{0, 0, 3}, 1.0f}, {{0, 0, 10}, 0.5f}, {{-40, 0, 0}, 0.125f}, {{0, 0, 61}, 0.0f}};
    for (const Case& c : cases) {
        s.transform().setPosition(c.at);
        frames(1);
        EXPECT_NEAR(s.currentGain(), c.gain, 1e-4f) << c.at.x << "," << c.at.z;
    }
    // Distance 10 gives a gain of 0.5, and times the volume 0.4 that makes 0.2. Straight ahead,
    // the pan is 0.
    s.transform().setPosition({0, 0, 10});
    s.volume = 0.4f;
    frames(1);
    EXPECT_NEAR(device.voiceVolume(s.voice()), 0.2f, 1e-4f) << "the playing voice follows the volume and the place";
    EXPECT_NEAR(device.voicePan(s.voice()), 0.0f, 1e-4f);
}

TEST_F(AudioFixture, APointSoundPlaysAtFullVolumeNearTheListener) {
    GameObject& camera = engine.createObject("Camera");
    camera.addComponent<AudioListener>();
    auto breath = tone("breath", 1.0f);
    // The point (1, 0, 2) is about 2.2 from the listener, inside the full-volume range.
    const VoiceId near = audio->playClipAtPoint(engine, breath, {1, 0, 2});
    ASSERT_TRUE(near);
    EXPECT_FLOAT_EQ(device.voiceVolume(near), 1.0f);
    // At a distance of 50 the gain is 5 / 50 = 0.1.
    const VoiceId far = audio->playClipAtPoint(engine, breath, {0, 0, 50});
    EXPECT_NEAR(device.voiceVolume(far), 0.1f, 1e-4f);
    // The listener is now 2 from the sound, so a voice that is already playing has to be mixed
    // again when the listener moves, not just when the sound does.
    camera.transform().setPosition({0, 0, 48});  // walk up to the far one
    frames(1);
    EXPECT_FLOAT_EQ(device.voiceVolume(far), 1.0f);
    // With the frame before, 61 frames have passed, just over the clip's one second.
    frames(60);
    EXPECT_FALSE(device.isPlaying(far)) << "it plays out on its own";
}

TEST_F(AudioFixture, TheSoundSwitchIsTheMasterVolume) {
    device.setMasterVolume(0);
    EXPECT_FLOAT_EQ(device.masterVolume(), 0.0f);
    device.setMasterVolume(1);
    EXPECT_FLOAT_EQ(device.masterVolume(), 1.0f);
}

// No AudioDevice service is set here. Three requests to play, on one source and with two clips,
// must leave a single warning and nothing playing.
TEST(AudioWithoutDevice, SourcesStaySilentAndSayOnce) {
    Engine engine;
    Log::resetCounters();
    engine.addSystem(std::make_unique<AudioSystem>());
    GameObject& o = engine.createObject("Mute");
    AudioSource& s = o.addComponent<AudioSource>();
    s.setClip(tone("x", 1.0f));
    s.play();
    s.play();
    s.playOneShot(tone("y", 1.0f));
    engine.runFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(Log::warningCount(), 1u);
}
