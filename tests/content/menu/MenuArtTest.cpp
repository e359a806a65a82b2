// The menu's pictures: made only in the groups a scene asks for, kept in the cache directory, read
// back the same, and drawn again (never used) when their file is damaged, stale or of other pictures.
#include "content/menu/MenuArt.h"
#include "content/menu/MenuArtFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace sl;
namespace fs = std::filesystem;

namespace {

// Process id and test name keep runs and tests apart. The directory is removed before the test as
// well as after it, because pictures left by a run that was cut off would otherwise be read back
// as this test's own. Nothing is created here; only the path is chosen.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("stormline-menu-art-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

// One run of the game: an engine with a UI system and the cache directory as its service.
struct GameRun {
    // The engine is given the addresses of disk and assets, so both are declared before it:
    // members are destroyed in reverse order, and the two services then outlive the engine. For
    // the same reason a GameRun has to stay where it was built.
    MenuArtDisk disk;
    TextAssets assets{{fs::path(STORMLINE_SOURCE_DIR) / "assets"}};  // the gun catalogue
    Engine engine;
    UiSystem* ui;
    explicit GameRun(const fs::path& dir) : disk{dir} {
        engine.setService<TextAssets>(&assets);
        ui = &engine.addSystem(std::make_unique<UiSystem>());
        engine.setService<MenuArtDisk>(&disk);
    }
    // Texture numbers belong to one run's UI system, so a sprite must be looked up through the run
    // that made it. The result is not checked for null: the sprite must have a picture.
    const UiBitmap& picture(const UiSprite& s) const { return *ui->texture(s.texture); }
};

// Gives each byte a predictable value that wraps at 256: bitmap(5, 1, 1, 9) holds 9, 16, 23, 30,
// 37.
UiBitmap bitmap(int w, int h, int channels, std::uint8_t seed) {
    UiBitmap b;
    b.width = w, b.height = h, b.channels = channels;
    for (int i = 0; i < w * h * channels; ++i) b.pixels.push_back(static_cast<std::uint8_t>(seed + i * 7));
    return b;
}

}  // namespace

TEST(MenuArtTest, ALevelMakesOnlyTheGunsAndStarsAndTheMenuTheRest) {
    TempDir dir;
    GameRun run(dir.path);
    const MenuSprites& level = menuSprites(run.engine, menuArt(MenuArtPart::Guns, MenuArtPart::Stars));
    EXPECT_NE(level.starDone.texture, 0u);
    EXPECT_FALSE(level.guns.empty());
    EXPECT_EQ(level.buttonPlay.texture, 0u);  // not asked for yet: plain white
    EXPECT_EQ(level.factory.texture, 0u);
    EXPECT_TRUE(fs::exists(MenuArtFile::path(dir.path, "guns")));
    EXPECT_FALSE(fs::exists(MenuArtFile::path(dir.path, "buttons")));
    // The number is copied out before the second call, because level is a reference and may show
    // whatever that call changes.
    const std::uint32_t star = level.starDone.texture;
    const MenuSprites& all = menuSprites(run.engine);
    EXPECT_NE(all.buttonPlay.texture, 0u);
    EXPECT_NE(all.factory.texture, 0u);
    EXPECT_EQ(all.starDone.texture, star);  // made once
    EXPECT_TRUE(fs::exists(MenuArtFile::path(dir.path, "buttons")));
}

TEST(MenuArtTest, TheNextRunReadsThePicturesBackAsTheyWereDrawn) {
    TempDir dir;
    GameRun first(dir.path);
    const MenuSprites& drawn = menuSprites(first.engine);
    // Warnings are counted from here, so they come from the second run alone. The first run stays
    // alive, since its pictures are needed for the comparison.
    Log::resetCounters();
    GameRun second(dir.path);
    const MenuSprites& read = menuSprites(second.engine);
    EXPECT_EQ(Log::warningCount(), 0u);
    ASSERT_FALSE(read.guns.empty());
    // Each function picks the same picture from both sets, so the drawn and the read one are
    // compared pixel by pixel. The sample takes in buttons, maps, stars and guns, with an empty
    // sprite as the answer for a set without guns.
    for (auto pick : std::initializer_list<std::function<UiSprite(const MenuSprites&)>>{
             [](const MenuSprites& s) { return s.buttonBuy; }, [](const MenuSprites& s) { return s.desert; },
             [](const MenuSprites& s) { return s.gift; }, [](const MenuSprites& s) { return s.starNormal; },
             [](const MenuSprites& s) { return s.guns.empty() ? UiSprite{} : s.guns.back().second; }}) {
        const UiBitmap& a = first.picture(pick(drawn));
        const UiBitmap& b = second.picture(pick(read));
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.pixels, b.pixels);
    }
}

TEST(MenuArtTest, ADamagedFileIsDrawnAgainAndRewritten) {
    TempDir dir;
    { GameRun first(dir.path); menuSprites(first.engine, static_cast<unsigned>(MenuArtPart::Stars)); }
    const fs::path file = MenuArtFile::path(dir.path, "stars");
    {
        // Opening for both reading and writing keeps the existing content, where writing alone
        // would empty the file. The byte is overwritten in place, so the length stays right and
        // only a check of the content can notice it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-100, std::ios::end);
        f.put('\x5A');  // one pixel byte changed
    }
    const auto damagedSize = fs::file_size(file);
    Log::resetCounters();
    GameRun second(dir.path);
    const MenuSprites& s = menuSprites(second.engine, static_cast<unsigned>(MenuArtPart::Stars));
    // Exactly one warning is expected, as only the stars group is asked for and only its file was
    // changed.
    EXPECT_EQ(Log::warningCount(), 1u);
    ASSERT_FALSE(Log::recentProblems().empty());
    EXPECT_NE(Log::recentProblems().back().find("damaged"), std::string::npos);
    EXPECT_NE(s.starDone.texture, 0u);
    std::vector<UiBitmap> back;
    std::string problem;
    EXPECT_TRUE(MenuArtFile::load(file, "stars", 2, back, problem)) << problem;  // rewritten whole
    // The damage did not alter the length, so the rewritten file must have the same size as the
    // damaged one.
    EXPECT_EQ(fs::file_size(file), damagedSize);
}

TEST(MenuArtTest, AFileIsUsedOnlyWhenEverythingChecksOut) {
    TempDir dir;
    fs::create_directories(dir.path);
    const fs::path file = dir.path / "group.v1.bin";
    // The two differ in size and channel count, 24 bytes of pixels against 5, so a loader that
    // mixed them up would show.
    const std::vector<UiBitmap> pictures = {bitmap(3, 2, 4, 1), bitmap(5, 1, 1, 9)};
    std::string problem;
    ASSERT_TRUE(MenuArtFile::save(file, "key", pictures, problem)) << problem;
    std::vector<UiBitmap> back;
    ASSERT_TRUE(MenuArtFile::load(file, "key", 2, back, problem)) << problem;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].pixels, pictures[1].pixels);
    EXPECT_EQ(back[0].channels, 4);

    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
        const char* key;
        std::size_t count;
        const char* says;
    };
    // Several cases alter bytes at fixed offsets, so a change to the file layout means going
    // through them again. The case with a changed pixel flips one bit of the last byte, which
    // keeps the length and leaves only the content to tell.
    const Case cases[] = {
        {"empty file", [](std::string) { return std::string(); }, "key", 2, "not a picture file"},
        {"other magic", [](std::string s) { s[0] = 'X'; return s; }, "key", 2, "not a picture file"},
        {"other version", [](std::string s) { s[4] = 7; return s; }, "key", 2, "another version"},
        {"other pictures", [](std::string s) { return s; }, "other", 2, "other pictures"},
        {"other count", [](std::string s) { return s; }, "key", 3, "holds 2 pictures"},
        {"cut in the header", [](std::string s) { return s.substr(0, 15); }, "key", 2, "cut short"},
        {"cut in the pixels", [](std::string s) { s.pop_back(); return s; }, "key", 2, "not the size"},
        {"bytes added", [](std::string s) { return s + "zz"; }, "key", 2, "not the size"},
        {"pixel changed", [](std::string s) { s.back() ^= 0x10; return s; }, "key", 2, "damaged"},
        {"impossible size", [](std::string s) { s.replace(38, 1, 1, char(9)); return s; }, "key", 2, "size"},
    };
    // Every case spoils a fresh copy of the good bytes and replaces the whole file, so the cases
    // do not build on each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        { std::ofstream out(file, std::ios::binary | std::ios::trunc); out << c.spoil(good); }
        // The successful load above left two pictures here; cleared, the list shows whether a
        // refused file still hands any out.
        back.clear();
        EXPECT_FALSE(MenuArtFile::load(file, c.key, c.count, back, problem));
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        EXPECT_TRUE(back.empty());
    }
    fs::remove(file);
    // problem still holds the text of the last case, so load itself has to empty it when there is
    // no file.
    EXPECT_FALSE(MenuArtFile::load(file, "key", 2, back, problem));
    EXPECT_TRUE(problem.empty());  // no file yet is no problem
}
