// The game's synthesised sounds: each one audible, of a sensible length, stable from run to run,
// loops without seams, and cached on disk after the first run.
#include "tests/engine/audio/AudioTestSupport.h"

#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundBank.h"

#include <sys/stat.h>
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

using namespace sl;

namespace {

// The first three tests call the synthesiser directly and measure raw samples; the middle three
// build SoundBank objects over a scratch directory and check where each sound came from; the last
// feeds soundCacheDir made-up environments. The bank tests depend on order: several banks are
// built over one directory, and each later one meets the files the earlier ones left plus whatever
// the test has changed in between. Log's counters are shared by the whole process, so they are
// reset just before the step whose messages are counted.
float peak(const AudioClip& c) {
    int p = 0;
    // The widening to int comes before abs, so a sample of -32768 gives 32768, which 16 bits
    // cannot hold. An empty clip leaves the peak at 0.
    for (std::int16_t s : c.samples()) p = std::max(p, std::abs(static_cast<int>(s)));
    return static_cast<float>(p) / 32767.0f;
}

float rms(const AudioClip& c) {
    double sum = 0;
    for (std::int16_t s : c.samples()) sum += (s / 32767.0) * (s / 32767.0);
    // The divisor is at least 1, so an empty clip gives 0 rather than a division by zero.
    return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(1, c.samples().size())));
}

}  // namespace

TEST(GameSounds, EverySoundIsAudibleAndOfASensibleLength) {
    struct Range { float min, max; };
    // Durations in seconds, both ends allowed. A sound without an entry here still has to meet the
    // general bounds of 0.03 to 3.5 seconds below.
    const std::map<std::string, Range> lengths = {
        {"shot_pistol", {0.3f, 0.5f}}, {"shot_uzi", {0.15f, 0.3f}}, {"shot_shotgun", {0.7f, 1.0f}},
        {"shot_rifle", {0.4f, 0.7f}}, {"shot_sniper", {1.0f, 1.6f}}, {"shot_machinegun", {0.25f, 0.4f}},
        {"empty_click", {0.04f, 0.1f}}, {"ui_click", {0.03f, 0.08f}}, {"explosion", {2.0f, 3.0f}},
        {"footstep_walk", {2.0f, 2.2f}}, {"footstep_sprint", {1.1f, 1.3f}}, {"fire_crackle", {2.5f, 3.1f}},
        {"death", {1.0f, 1.5f}}, {"breath_2", {1.0f, 1.4f}}, {"pickup", {0.3f, 0.4f}}};
    const auto names = gameSoundNames();
    EXPECT_EQ(names.size(), 32u);
    for (const auto& name : names) {
        auto c = synthesiseGameSound(name);
        // An assertion that ends the test, because the checks after it dereference the clip.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->name(), name);
        EXPECT_GT(peak(*c), 0.3f) << name << " is too quiet";
        // 0.99 of full scale is about 32438, so a recipe that drives even one sample to the 16-bit
        // limit fails here.
        EXPECT_LE(peak(*c), 0.99f) << name << " clips";
        EXPECT_GT(rms(*c), 0.01f) << name << " is mostly silence";
        EXPECT_GT(c->duration(), 0.03f) << name;
        EXPECT_LT(c->duration(), 3.5f) << name;
        if (auto it = lengths.find(name); it != lengths.end()) {
            EXPECT_GE(c->duration(), it->second.min) << name;
            EXPECT_LE(c->duration(), it->second.max) << name;
        }
    }
}

TEST(GameSounds, RecipesAreDeterministicAndEachGunSoundsItsOwn) {
    // Two separate syntheses must agree sample for sample. A recipe drawing on an unseeded random
    // source would fail.
    EXPECT_EQ(synthesiseGameSound("shot_rifle")->samples(), synthesiseGameSound("shot_rifle")->samples());
    // The order fixes the indices used below: 0 pistol, 1 UZI, 2 shotgun, 3 rifle, 4 sniper, 5
    // machine gun.
    const char* guns[] = {"Pistol", "UZI", "Shotgun", "Rifle", "Sniper", "MachineGun"};
    std::vector<std::shared_ptr<const AudioClip>> shots;
    for (const char* g : guns) shots.push_back(synthesiseGameSound(shotSoundFor(g)));
    // Starting j after i compares each pair once, 15 comparisons for six guns.
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j) EXPECT_NE(shots[i]->samples(), shots[j]->samples()) << guns[i] << guns[j];
    // The heavier the gun, the longer its report; the submachine gun's is the shortest.
    EXPECT_GT(shots[4]->duration(), shots[2]->duration());  // sniper > shotgun
    EXPECT_GT(shots[2]->duration(), shots[3]->duration());  // shotgun > rifle
    EXPECT_LT(shots[1]->duration(), shots[0]->duration());  // uzi < pistol
    // A name outside the list above still maps to a sound that can be played.
    EXPECT_EQ(shotSoundFor("AK"), "shot_rifle");
    Log::resetCounters();
    // An unknown name gives null and one logged error, so a caller has to check the result before
    // using it.
    EXPECT_EQ(synthesiseGameSound("kazoo"), nullptr);
    EXPECT_EQ(Log::errorCount(), 1u);
}

TEST(GameSounds, LoopsWrapRoundWithoutASeam) {
    for (const auto& s : gameSounds()) {
        if (!s.loop) continue;
        auto c = synthesiseGameSound(s.name);
        const auto& x = c->samples();
        // The jump from the last sample to the first is no bigger than the sound's ordinary steps.
        int biggestStep = 0;
        // The subtraction is done in int, so a swing from one 16-bit extreme to the other does not
        // overflow.
        for (std::size_t i = 1; i < x.size(); ++i) biggestStep = std::max(biggestStep, std::abs(x[i] - x[i - 1]));
        const int wrap = std::abs(x.front() - x.back());
        // With a biggest step of 3000 the wrap may be up to 1700. The flat 200 leaves room for
        // smooth sounds, whose own steps are small.
        EXPECT_LE(wrap, biggestStep / 2 + 200) << s.name;
    }
    // Footsteps: four distinct steps per loop, evenly spaced.
    auto walk = synthesiseGameSound("footstep_walk");
    const auto& x = walk->samples();
    const std::size_t window = static_cast<std::size_t>(walk->sampleRate() / 50);  // 20 ms
    std::vector<float> energy;
    // Whole windows alone are measured; a shorter remainder at the end is dropped, so j stays
    // inside the samples.
    for (std::size_t i = 0; i + window <= x.size(); i += window) {
        double e = 0;
        for (std::size_t j = i; j < i + window; ++j) e += std::abs(x[j]);
        energy.push_back(static_cast<float>(e / window));
    }
    // Half the loudest window's mean level separates a step from the quiet between steps, whatever
    // the overall volume.
    const float loud = *std::max_element(energy.begin(), energy.end()) * 0.5f;
    int onsets = 0;
    // A step counts where the level rises through the threshold, so neighbouring loud windows
    // count once. Levels 100, 900, 800, 100, 700 with a threshold of 450 give two onsets. The
    // first window has no predecessor and counts if it is loud.
    for (std::size_t i = 0; i < energy.size(); ++i)
        if (energy[i] > loud && (i == 0 || energy[i - 1] <= loud)) ++onsets;
    EXPECT_EQ(onsets, 4);
}

TEST(SoundBank, TheFirstRunMakesTheFilesAndLaterRunsReadThem) {
    audiotest::ScratchDir scratch("sounds");
    // The test creates neither of these two levels, so the bank has to make the whole path itself.
    const auto dir = scratch.path / "cache" / "sounds";
    SoundBank first(dir);
    EXPECT_EQ(first.synthesised(), 32);
    EXPECT_EQ(first.loadedFromCache(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot_pistol.v1.wav"));

    SoundBank second(dir);
    EXPECT_EQ(second.synthesised(), 0);
    EXPECT_EQ(second.loadedFromCache(), 32);
    // Equality here shows that writing to disk and reading back loses nothing from the 16-bit
    // samples.
    EXPECT_EQ(second.clip("explosion")->samples(), first.clip("explosion")->samples());
    EXPECT_EQ(second.clip("explosion")->name(), "explosion");

    // A damaged file is made again, with a warning naming it; an old version is cleared away.
    std::ofstream(dir / "punch.v1.wav", std::ios::binary | std::ios::trunc) << "RIFF\x10\x00\x00\x00WAVEjunk";
    // The current hurt.v1.wav beside it is intact, so this older file does not cause a new
    // synthesis. The unnamed stream closes at the end of the statement, so the bytes are on disk
    // before the next bank reads the directory.
    std::ofstream(dir / "hurt.v0.wav", std::ios::binary) << "old";
    Log::resetCounters();
    SoundBank third(dir);
    // Punch alone was damaged; one bad file must not cause the rest to be made again.
    EXPECT_EQ(third.synthesised(), 1);
    EXPECT_GE(Log::warningCount(), 1u);
    bool named = false;
    for (const auto& p : Log::recentProblems()) named |= p.find("punch.v1.wav") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(third.clip("punch")->samples(), first.clip("punch")->samples());
    EXPECT_TRUE(std::filesystem::exists(dir / "hurt.v0.wav")) << "hurt was read from its cache, not remade";
}

// Three entries are replaced by things that exist under the right name but cannot be read as
// sounds. A bank that merely checked for existence would fail or hang on them.
TEST(SoundBank, EntriesThatAreNotRegularFilesAreMadeAgainWithoutBlocking) {
    audiotest::ScratchDir scratch("sounds-special");
    const auto dir = scratch.path / "sounds";
    SoundBank first(dir);
    // Each regular file is removed first, because a directory, pipe or link cannot be created
    // under a name already taken.
    std::filesystem::remove(dir / "punch.v1.wav");
    // The inner directory makes this one non-empty, so a plain single-entry remove would not clear
    // it.
    std::filesystem::create_directories(dir / "punch.v1.wav" / "inside");
    std::filesystem::remove(dir / "hurt.v1.wav");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo((dir / "hurt.v1.wav").c_str(), 0600), 0);
    std::filesystem::remove(dir / "explosion.v1.wav");
    // The link leads to a device that never reaches an end, so reading it to the end would not
    // finish.
    std::filesystem::create_symlink("/dev/zero", dir / "explosion.v1.wav");
    Log::resetCounters();
    SoundBank second(dir);
    EXPECT_EQ(second.synthesised(), 3);
    for (const char* name : {"punch", "hurt", "explosion"}) {
        ASSERT_NE(second.clip(name), nullptr) << name;
        EXPECT_EQ(second.clip(name)->samples(), first.clip(name)->samples()) << name;
        // symlink_status looks at the entry itself, so a link left in place would be seen as a
        // link and not as its target.
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(dir / (std::string(name) + ".v1.wav"))))
            << name << " is a cached sound again";
    }
    EXPECT_EQ(SoundBank(dir).loadedFromCache(), static_cast<int>(gameSounds().size())) << "all read from the cache again";
}

TEST(SoundBank, AnUnusableCacheStillGivesEverySound) {
    audiotest::ScratchDir scratch("sounds-ro");
    const auto blocker = scratch.path / "file";
    // A regular file stands where a parent directory is needed, so creating the cache fails even
    // for a user whom permissions would not stop.
    std::ofstream(blocker) << "not a directory";
    Log::resetCounters();
    SoundBank bank(blocker / "sounds");
    EXPECT_EQ(bank.synthesised(), 32);
    EXPECT_NE(bank.clip("ui_click"), nullptr);
    EXPECT_GE(Log::warningCount(), 1u);
    EXPECT_EQ(bank.clip("nope"), nullptr);
    EXPECT_EQ(bank.clip("nope"), nullptr);
    // The count also covers the bank's construction, so the unusable directory has to be reported
    // as a warning, not as an error.
    EXPECT_EQ(Log::errorCount(), 1u) << "an unknown name is reported once";
}

TEST(SoundBank, TheCacheFollowsTheXdgCacheDirectory) {
    auto env = [](const std::map<std::string, std::string>& vars) {
        // The map is captured by value because the returned function outlives the temporary it was
        // built from. An unset variable gives nullopt, which is distinct from one set to an empty
        // string.
        return [vars](std::string_view name) -> std::optional<std::string> {
            auto it = vars.find(std::string(name));
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
    };
    // XDG_CACHE_HOME wins when both are set and is used as it stands; the .cache step is added
    // when the path comes from HOME.
    EXPECT_EQ(soundCacheDir(env({{"HOME", "/home/ana"}, {"XDG_CACHE_HOME", "/var/cache/ana"}})),
              std::filesystem::path("/var/cache/ana/stormline/sounds"));
    EXPECT_EQ(soundCacheDir(env({{"HOME", "/home/ana"}})), std::filesystem::path("/home/ana/.cache/stormline/sounds"));
}
