// WAV files: what we write reads back the same; broken files are refused with the field named.
#include "AudioTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace sl;

// Writes clips to a scratch directory and loads them back, then damages the bytes of a good file
// in several ways and expects each one to be refused. A refusal is a null clip and exactly one
// logged error. The same null answer is expected from make() when its samples or rate make no
// sense.
TEST(WavFile, ClipsSurviveARoundTrip) {
    audiotest::ScratchDir dir("wav");
    for (int channels : {1, 2}) {
        std::vector<std::int16_t> samples;
        // The stereo run goes up to 1999 * 37 - 20000 = 53963, more than 16 bits hold, so the cast
        // wraps it to -11573. The samples thus take in large values of both signs.
        for (int i = 0; i < 1000 * channels; ++i) samples.push_back(static_cast<std::int16_t>(i * 37 - 20000));
        auto clip = AudioClip::make("thing", channels == 1 ? 22050 : 44100, channels, samples);
        ASSERT_NE(clip, nullptr);
        const auto file = dir.path / ("thing" + std::to_string(channels) + ".wav");
        ASSERT_TRUE(clip->writeWav(file));
        auto back = AudioClip::loadWav(file);
        ASSERT_NE(back, nullptr);
        // The loaded name comes from the file, "thing1" or "thing2", not from the name the clip
        // was made with.
        EXPECT_EQ(back->name(), "thing" + std::to_string(channels));
        EXPECT_EQ(back->channels(), channels);
        EXPECT_EQ(back->sampleRate(), clip->sampleRate());
        EXPECT_EQ(back->samples(), samples);
        // Duration counts frames, not samples: 1000 for stereo too, although it holds 2000
        // samples.
        EXPECT_NEAR(back->duration(), 1000.0f / static_cast<float>(clip->sampleRate()), 1e-6f);
    }
}

TEST(WavFile, BrokenFilesAreRefusedNamingTheFileAndField) {
    audiotest::ScratchDir dir("wavbad");
    auto good = audiotest::tone("good", 0.1f);
    ASSERT_TRUE(good->writeWav(dir.path / "good.wav"));
    std::ifstream in(dir.path / "good.wav", std::ios::binary);
    // The extra parentheses keep this line from being read as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    struct Case { const char* what; std::string content; const char* field; };
    std::string eightBit = bytes;
    eightBit[34] = 8;  // bits per sample
    std::string compressed = bytes;
    compressed[20] = 2;  // format tag
    // The first 36 bytes are the 12-byte RIFF header and the 24-byte fmt chunk, so the format is
    // whole and the data chunk is gone.
    std::string noData = bytes.substr(0, 36);
    const std::vector<Case> cases = {
        {"empty", "", "header"},
        {"not a wave", "hello, this is not a sound at all", "header"},
        {"truncated", bytes.substr(0, bytes.size() / 2), "data"},
        {"8-bit", eightBit, "fmt"},
        {"compressed", compressed, "fmt"},
        {"no data", noData, "data"},
    };
    for (const Case& c : cases) {
        const auto file = dir.path / (std::string(c.what) + ".wav");
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before loadWav opens it.
        std::ofstream(file, std::ios::binary) << c.content;
        // Starting from zero ties the single error to this case.
        Log::resetCounters();
        EXPECT_EQ(AudioClip::loadWav(file), nullptr) << c.what;
        ASSERT_EQ(Log::errorCount(), 1u) << c.what;
        const std::string message = Log::recentProblems().back();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.what << ": " << message;
    }
    Log::resetCounters();
    EXPECT_EQ(AudioClip::loadWav(dir.path / "missing.wav"), nullptr);
    EXPECT_EQ(Log::errorCount(), 1u);
    // Three samples cannot be shared out evenly over two channels.
    EXPECT_EQ(AudioClip::make("odd", 44100, 2, {1, 2, 3}), nullptr) << "half a stereo frame";
    EXPECT_EQ(AudioClip::make("slow", 100, 1, {1}), nullptr);
}
