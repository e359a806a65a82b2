// Read-only opening, for support tools: sees the profile, changes and creates nothing.
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace sl {
namespace {
namespace fs = std::filesystem;
using Mode = SqlitePreferenceStore::Mode;
using Status = SqlitePreferenceStore::OpenStatus;

// The tests build a profile in a particular state, take a snapshot of the directory, open it with
// Mode::ReadOnly and compare again. The snapshot has to come after the last writing step, or the
// set-up's own changes would be blamed on the reader.
class SqliteReadOnlyTest : public ::testing::Test {
protected:
    void SetUp() override { Log::resetCounters(); }
    // Asserts the read-only store shows the profile written by writeProfile and refuses writes.
    void expectProfile(SqlitePreferenceStore& store) {
        EXPECT_TRUE(store.isReadOnly());
        EXPECT_EQ(store.getInt("UnlockedLevel"), 5);
        EXPECT_EQ(store.getString("PlayerName"), "Ada");
        // The write must be refused with a logged problem and not throw or reach the file; the
        // reads after it check that the old value and the count of two entries still stand.
        store.setInt("UnlockedLevel", 99);
        EXPECT_TRUE(test::loggedProblem({"'UnlockedLevel'", "read-only"}));
        EXPECT_EQ(store.getInt("UnlockedLevel"), 5);
        EXPECT_EQ(store.entries().size(), 2u);
    }
    test::TempDir dir;
};

// These two values are the ones expectProfile checks, so the two functions must be changed
// together.
void writeProfile(PreferenceStore& store) {
    store.setInt("UnlockedLevel", 5);
    store.setString("PlayerName", "Ada");
}

TEST_F(SqliteReadOnlyTest, AClosedProfileIsReadWithoutChangingAnyFile) {
    {
        // The block closes the writing store before the snapshot, so its closing work on the files
        // is already done when they are recorded.
        auto opened = SqlitePreferenceStore::open(dir.path());
        writeProfile(*opened.store);
    }
    test::DirSnapshot before = test::snapshot(dir.path());
    {
        auto opened = SqlitePreferenceStore::open(dir.path(), Mode::ReadOnly);
        ASSERT_TRUE(opened.ok()) << opened.message;
        EXPECT_EQ(opened.status, Status::Ok);
        expectProfile(*opened.store);
        EXPECT_EQ(test::snapshot(dir.path()), before) << "not even while open";
    }
    EXPECT_EQ(test::snapshot(dir.path()), before);
}

TEST_F(SqliteReadOnlyTest, AKilledGamesLogIsReadWithoutChangingAnyFile) {
    // The writer runs in a child process that dies with the store still open. The destructor never
    // runs, so the log is not folded into the main file and the values have to be read from the
    // log.
    ASSERT_TRUE(test::runInChildUntilKilled([&] {
        auto opened = SqlitePreferenceStore::open(dir.path());
        if (!opened.ok()) return;
        writeProfile(*opened.store);
        test::killThisProcess();
    }));
    // Without a log left behind, this would only repeat the closed-profile case, so the set-up is
    // checked first.
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.sqlite-wal"));
    test::DirSnapshot before = test::snapshot(dir.path());
    {
        auto opened = SqlitePreferenceStore::open(dir.path(), Mode::ReadOnly);
        ASSERT_TRUE(opened.ok()) << opened.message;
        expectProfile(*opened.store);
    }
    EXPECT_EQ(test::snapshot(dir.path()), before);
}

TEST_F(SqliteReadOnlyTest, ALogWithoutItsIndexIsReadWithoutCreatingTheIndex) {
    ASSERT_TRUE(test::runInChildUntilKilled([&] {
        auto opened = SqlitePreferenceStore::open(dir.path());
        if (!opened.ok()) return;
        writeProfile(*opened.store);
        test::killThisProcess();
    }));
    // The -shm file is SQLite's index into the log. An ordinary open would rebuild it on disk, so
    // removing it before the snapshot exposes a reader that creates files.
    fs::remove(dir.path() / "prefs.sqlite-shm");
    test::DirSnapshot before = test::snapshot(dir.path());
    {
        auto opened = SqlitePreferenceStore::open(dir.path(), Mode::ReadOnly);
        ASSERT_TRUE(opened.ok()) << opened.message;
        expectProfile(*opened.store);
    }
    EXPECT_EQ(test::snapshot(dir.path()), before) << "no -shm made";
}

TEST_F(SqliteReadOnlyTest, TheProfileOfARunningGameIsReadableAndFollowsItsWrites) {
    {
        auto earlierSession = SqlitePreferenceStore::open(dir.path());
        writeProfile(*earlierSession.store);
    }
    // The game has the store open but has not written yet: its log file is still empty.
    auto game = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(game.ok());
    // Both stores are open at once from here on, so the reader has to work beside a live writer.
    auto support = SqlitePreferenceStore::open(dir.path(), Mode::ReadOnly);
    ASSERT_TRUE(support.ok()) << support.message;
    // This must come before the game's writes below, since it expects the earlier session's 5 and
    // "Ada".
    expectProfile(*support.store);
    game.store->setInt("UnlockedLevel", 6);
    game.store->setString("PlayerName", "Grace");
    // The support store was opened before these writes, so seeing 6 means it reads the live
    // profile and not a snapshot taken at open.
    EXPECT_EQ(support.store->getInt("UnlockedLevel"), 6) << "later writes are seen too";
    EXPECT_EQ(support.store->getString("PlayerName"), "Grace");
}

TEST_F(SqliteReadOnlyTest, AMissingProfileIsEmptyAndNothingIsCreated) {
    fs::path profile = dir.path() / "profile";
    // Two cases are covered: here the directory exists but is empty, and further down the
    // directory itself is absent. Both open successfully, and neither may leave anything on disk.
    fs::create_directory(profile);
    auto opened = SqlitePreferenceStore::open(profile, Mode::ReadOnly);
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::Fresh);
    EXPECT_TRUE(opened.store->entries().empty());
    opened.store->setInt("Coins", 1);
    EXPECT_FALSE(opened.store->hasKey("Coins"));
    // The store is closed before the directory is checked, so files made by closing would be
    // caught too.
    opened.store.reset();
    EXPECT_TRUE(fs::is_empty(profile));

    auto absentDir = SqlitePreferenceStore::open(dir.path() / "never-made", Mode::ReadOnly);
    EXPECT_TRUE(absentDir.ok());
    EXPECT_FALSE(fs::exists(dir.path() / "never-made"));
}

TEST_F(SqliteReadOnlyTest, ADamagedProfileIsReportedAndLeftAlone) {
    {
        auto opened = SqlitePreferenceStore::open(dir.path());
        writeProfile(*opened.store);
    }
    // A second open refreshes the good copy, which after the first open was still empty. A usable
    // copy therefore lies beside the damaged file, and the read-only open must still report
    // failure and not restore from it.
    ASSERT_EQ(SqlitePreferenceStore::open(dir.path()).status, Status::Ok);
    test::writeFile(dir.path() / "prefs.sqlite", "this is not a database, it is a note from a curious player");
    test::DirSnapshot before = test::snapshot(dir.path());

    auto opened = SqlitePreferenceStore::open(dir.path(), Mode::ReadOnly);
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.status, Status::Failed);
    EXPECT_NE(opened.message.find("damaged"), std::string::npos) << opened.message;
    EXPECT_EQ(test::snapshot(dir.path()), before);
}

TEST_F(SqliteReadOnlyTest, ALostProfileWithAGoodCopyIsReportedNotShownAsEmpty) {
    {
        auto opened = SqlitePreferenceStore::open(dir.path());
        writeProfile(*opened.store);
    }
    // Only the main file goes; the good copy made at open stays. That copy is what separates this
    // case from a profile that never existed, which opens as Fresh.
    fs::remove(dir.path() / "prefs.sqlite");
    test::DirSnapshot before = test::snapshot(dir.path());
    auto opened = SqlitePreferenceStore::open(dir.path(), Mode::ReadOnly);
    EXPECT_EQ(opened.status, Status::Failed);
    EXPECT_NE(opened.message.find("good copy"), std::string::npos) << opened.message;
    EXPECT_EQ(test::snapshot(dir.path()), before);
}

}  // namespace
}  // namespace sl
