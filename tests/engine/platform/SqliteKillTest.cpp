// A value is on disk once its set returns: a game killed right after a write keeps it.
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sl
