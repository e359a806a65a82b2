// Data files are read only when they are regular files, within a size limit, without ever
// blocking: a FIFO, a directory or a link to a device under a data file's name is refused at once.
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace sl {
namespace {
namespace fs = std::filesystem;

// Gives each test a fresh directory of its own, so files left by one test can't change the outcome
// of another.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing XXXXXX in place, so it needs a writable buffer and the
        // final name is read back from it.
        std::string pattern = (fs::temp_directory_path() / "stormline-datafile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing. remove_all deletes
        // symbolic links themselves and doesn't follow them, so the link to /dev/zero costs
        // nothing but the link.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// One row of the table: make puts something at the given path, and problem is a piece of text the
// reported problem must contain.
struct Special {
    const char* name;
    std::function<void(const fs::path&)> make;
    DataFileRead::Outcome outcome;
    const char* problem;
};

TEST_F(DataFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const Special cases[] = {
        {"regular", [](const fs::path& f) { std::ofstream(f) << "{\"axes\": {}}"; }, DataFileRead::Outcome::Read, ""},
        {"empty", [](const fs::path& f) { std::ofstream{f}; }, DataFileRead::Outcome::Read, ""},
        {"missing", [](const fs::path&) {}, DataFileRead::Outcome::Missing, "no such file"},
        {"directory", [](const fs::path& f) { fs::create_directory(f); }, DataFileRead::Outcome::NotAFile, "directory"},
        {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, DataFileRead::Outcome::NotAFile,
         "FIFO"},
        {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         DataFileRead::Outcome::NotAFile, "device"},
        {"link to a regular file",
         [this](const fs::path& f) {
             std::ofstream(dir / "target") << "x";
             fs::create_symlink(dir / "target", f);
         },
         DataFileRead::Outcome::Read, ""},
        {"too large", [](const fs::path& f) { std::ofstream(f) << std::string(2000, 'x'); },
         DataFileRead::Outcome::TooLarge, "larger than the 1 KiB"},
    };
    for (const Special& c : cases) {
        // The file is named by the row's index, as in case-0, because a label such as "link to
        // /dev/zero" contains slashes and can't be a file name.
        const fs::path file = dir / (std::string("case-") + std::to_string(&c - cases));
        c.make(file);
        DataFileRead read = readDataFile(file, kKiB);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        // An empty expected text is found at position 0, so successful rows pass here whatever the
        // problem says.
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
        if (c.outcome != DataFileRead::Outcome::Read) {
            EXPECT_TRUE(read.bytes.empty()) << c.name;
        }
    }
    // 1024 bytes pass under a limit of 1024, where the 2000 bytes above are refused. This pins the
    // comparison at its edge.
    std::ofstream(dir / "exact") << std::string(kKiB, 'x');
    EXPECT_EQ(readDataFile(dir / "exact", kKiB).bytes.size(), kKiB) << "the limit itself is allowed";
}

// A kept file (a font, a sound) costs its size: the read does not leave the room it grew into
// looking for the end. Its bytes are all there, in order.
TEST_F(DataFileTest, AFileIsHeldInItsOwnSizeWithEveryByte) {
    std::string content;
    // The pattern repeats every 23 bytes, which doesn't divide a power of two. A block misplaced
    // by 4096 bytes would be off by two letters and show up in the comparison.
    for (int i = 0; i < 300000; ++i) content.push_back(static_cast<char>('a' + i % 23));
    std::ofstream(dir / "font", std::ios::binary) << content;
    const DataFileRead read = readDataFile(dir / "font", kMiB);
    ASSERT_TRUE(read.ok()) << read.problem;
    EXPECT_EQ(read.bytes, content);
    // For 300000 bytes the capacity must stay below 304096. A buffer grown by doubling to 524288
    // and kept that way would fail.
    EXPECT_LT(read.bytes.capacity(), content.size() + 4096);
}

TEST_F(DataFileTest, ATextAssetThatIsNotAFileIsReportedAndTheNextDirectoryServes) {
    // A directory takes the asset's name in the first search directory, so the load has to pass
    // over it to reach the shipped text.
    fs::create_directories(dir / "override" / "text" / "DataGun.txt");
    fs::create_directories(dir / "shipped" / "text");
    std::ofstream(dir / "shipped" / "text" / "DataGun.txt") << "Pistol,100";
    ASSERT_EQ(::mkfifo((dir / "override" / "text" / "Levels.txt").c_str(), 0600), 0);
    TextAssets assets({dir / "override", dir / "shipped"});
    Log::resetCounters();
    EXPECT_EQ(assets.load("DataGun").value_or("<none>"), "Pistol,100");
    bool named = false;
    // Both words must occur in the same message, so two unrelated problems can't satisfy the check
    // together.
    for (const auto& p : Log::recentProblems()) named |= p.find("DataGun.txt") != std::string::npos && p.find("directory") != std::string::npos;
    EXPECT_TRUE(named);
    // The shipped directory has no Levels.txt to fall back on. An ordinary blocking open of the
    // FIFO would hang the test, as nothing writes to it.
    EXPECT_FALSE(assets.load("Levels").has_value()) << "a FIFO is refused at once, not waited on";
}

}  // namespace
}  // namespace sl
