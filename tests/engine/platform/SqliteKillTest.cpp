// A value is on disk once its set returns: a game killed right after a write keeps it.
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"
#include "SyncKillVfs.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace sl {
namespace {
namespace fs = std::filesystem;
using Status = SqlitePreferenceStore::OpenStatus;

TEST(SqliteKillTest, ValuesSetJustBeforeASigkillAreThereOnReopen) {
    test::TempDir dir;
    bool killed = test::runInChildUntilKilled([&] {
        auto opened = SqlitePreferenceStore::open(dir.path());
        if (!opened.ok()) return;
        opened.store->setInt("UnlockedLevel", 3);
        opened.store->setFloat("MusicVolume", 0.25f);
        opened.store->setString("Checkpoint", "Desert/2");
        test::killThisProcess();
    });
    ASSERT_TRUE(killed);
    // The writes are only in the log: nothing was checkpointed into the main file.
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.sqlite-wal"));
    EXPECT_GT(fs::file_size(dir.path() / "prefs.sqlite-wal"), 0u);

    Log::resetCounters();
    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::Ok);
    EXPECT_EQ(Log::errorCount(), 0u);
    EXPECT_EQ(opened.store->getInt("UnlockedLevel"), 3);
    EXPECT_EQ(opened.store->getFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(opened.store->getString("Checkpoint"), "Desert/2");
}

TEST(SqliteKillTest, AKillInTheMiddleOfWritingKeepsEveryAcknowledgedValue) {
    test::TempDir dir;
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        auto opened = SqlitePreferenceStore::open(dir.path());
        for (int i = 1; opened.ok(); ++i) {
            opened.store->setInt("Kills", i);
            opened.store->setString("LastKill", "enemy-" + std::to_string(i));
            if (::write(acks[1], &i, sizeof i) != sizeof i) break;
        }
        ::_exit(1);
    }
    ::close(acks[1]);
    int acknowledged = 0;
    while (acknowledged < 40 && ::read(acks[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(acknowledged, 40);

    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::Ok);
    int kills = opened.store->getInt("Kills");
    EXPECT_GE(kills, acknowledged);
    // Each set is its own transaction: the name is the one of the same or the next count.
    std::string last = opened.store->getString("LastKill");
    EXPECT_TRUE(last == "enemy-" + std::to_string(kills) || last == "enemy-" + std::to_string(kills - 1)) << last;
}

// A session opens the store (checks, good copy) and saves once; it is killed at each sync of that
// in turn. Every next start opens the store at once, with the value from before or after the save.
TEST(SqliteKillTest, AKillAtAnySyncOfAStartAndItsFirstSaveLeavesAnOpenableStore) {
    auto session = [](const fs::path& dir, int dieAtSync) {
        test::killAtSync(dieAtSync);
        auto opened = SqlitePreferenceStore::open(dir);
        if (!opened.ok()) ::_exit(4);
        opened.store->setInt("Money", 800);
        if (dieAtSync == 0) {
            const int syncs = test::syncsSeen();
            ::_exit(syncs > 100 ? 100 : syncs);  // counting run: report how many syncs there were
        }
        ::_exit(0);
    };
    int syncPoints = 0;
    {
        test::TempDir dir;
        { SqlitePreferenceStore::open(dir.path()).store->setInt("Money", 500); }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) session(dir.path(), 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        syncPoints = WEXITSTATUS(status);
    }
    ASSERT_GE(syncPoints, 3) << "the good copy, the main file and the save each sync";
    for (int at = 1; at <= syncPoints; ++at) {
        SCOPED_TRACE("killed at sync " + std::to_string(at) + " of " + std::to_string(syncPoints));
        test::TempDir dir;
        { SqlitePreferenceStore::open(dir.path()).store->setInt("Money", 500); }
        ASSERT_TRUE(test::runInChildUntilKilled([&] { session(dir.path(), at); }));
        auto started = std::chrono::steady_clock::now();
        auto opened = SqlitePreferenceStore::open(dir.path());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        ASSERT_TRUE(opened.ok()) << opened.message;
        EXPECT_EQ(opened.status, Status::Ok) << opened.message;
        const int money = opened.store->getInt("Money");
        EXPECT_TRUE(money == 500 || money == 800) << money;
        opened.store->setInt("Money", 900);
        EXPECT_TRUE(opened.store->lastWriteSucceeded());
        auto readOnly = SqlitePreferenceStore::open(dir.path(), SqlitePreferenceStore::Mode::ReadOnly);
        ASSERT_TRUE(readOnly.ok()) << readOnly.message;
        EXPECT_EQ(readOnly.store->getInt("Money"), 900);
    }
}

}  // namespace
}  // namespace sl
