// A save that fails is reported to the caller and, once per session, as a notice for the player.
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace sl {
namespace {
namespace fs = std::filesystem;

// Files may not grow past a size while this lives: a write past it fails, as on a full disk.
class NoRoomToGrow {
public:
    // Going past the limit raises SIGXFSZ, which ends the process by default, so the signal is
    // ignored before the limit is lowered and the write fails with an error instead. Only the soft
    // limit changes, which lets the destructor raise it again without privileges. The limit holds
    // for every file the process writes, so keep the object's scope short.
    NoRoomToGrow(std::uintmax_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved_;
        tight.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    // The limit is lifted before the old signal handling returns, so no write can meet the tight
    // limit while the signal is deadly again.
    ~NoRoomToGrow() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

TEST(FailedSave, TheCallerIsToldAndThePlayerIsNoticedOncePerSession) {
    MemoryPreferenceStore store;
    std::vector<PreferenceWriteFailure> shown;
    store.setWriteFailureListener([&](const PreferenceWriteFailure& f) { shown.push_back(f); });
    store.setInt("Money", 100);
    EXPECT_TRUE(store.lastWriteSucceeded());
    EXPECT_TRUE(shown.empty());

    store.failWritesWith("the disk is full");
    store.setInt("Money", 900);
    EXPECT_FALSE(store.lastWriteSucceeded());
    EXPECT_EQ(store.getInt("Money"), 100) << "nothing pretends the save happened";
    // This second failure is counted but not announced: failedWriteCount() reaches 2 while `shown`
    // keeps its single entry, for the first key that failed.
    store.setString("Gun", "0,1");
    EXPECT_EQ(store.failedWriteCount(), 2u);
    ASSERT_EQ(shown.size(), 1u) << "one notice per session";
    EXPECT_EQ(shown[0].key, "Money");
    EXPECT_EQ(shown[0].reason, "the disk is full");
    EXPECT_FALSE(store.takeWriteFailureNotice()) << "the listener has had it";

    // An empty reason ends the simulated failure, and the next write goes through.
    store.failWritesWith(std::nullopt);
    store.setInt("Money", 900);
    EXPECT_TRUE(store.lastWriteSucceeded());
    EXPECT_EQ(store.getInt("Money"), 900);
}

TEST(FailedSave, ANoticeWaitsForTheGameToTakeIt) {
    MemoryPreferenceStore store;
    EXPECT_FALSE(store.takeWriteFailureNotice());
    store.failWritesWith("read-only");
    store.setInt("Stars", 3);
    store.setInt("Stars", 4);
    // No listener is set, so the notice was kept. It names the first failure, and taking it clears
    // it.
    auto notice = store.takeWriteFailureNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->key, "Stars");
    EXPECT_FALSE(store.takeWriteFailureNotice());
    int late = 0;
    // A listener set after the notice was taken hears nothing of a new failure, because the
    // session's one notice is used up.
    store.setWriteFailureListener([&](const PreferenceWriteFailure&) { ++late; });
    store.setInt("Stars", 5);
    EXPECT_EQ(late, 0) << "still once per session";
}

TEST(FailedSave, AStoreThatCannotGrowReportsTheFailedWrite) {
    test::TempDir dir;
    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok());
    PreferenceStore& store = *opened.store;
    // This write succeeds while there is still room. It gives the later checks a value to find
    // unchanged and makes sure the write-ahead log exists, as file_size() throws for a missing
    // file.
    store.setInt("Money", 100);
    std::optional<PreferenceWriteFailure> shown;
    store.setWriteFailureListener([&](const PreferenceWriteFailure& f) { shown = f; });
    Log::resetCounters();
    {
        // The log is capped at its present size, so it cannot take the 20000 bytes that follow.
        // The block ends before the checks, which gives the room back for the last write.
        NoRoomToGrow full(fs::file_size(dir.path() / "prefs.sqlite-wal"));
        store.setString("Gun", std::string(20000, 'g'));
    }
    EXPECT_FALSE(store.lastWriteSucceeded());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->key, "Gun");
    EXPECT_NE(shown->reason.find("could not be written"), std::string::npos) << shown->reason;
    EXPECT_TRUE(test::loggedProblem({"'Gun'", "was not saved"}));
    EXPECT_EQ(store.getInt("Money"), 100);
    EXPECT_FALSE(store.hasKey("Gun"));
    store.setInt("Money", 150);
    EXPECT_TRUE(store.lastWriteSucceeded()) << "the store works again once there is room";
}

TEST(FailedSave, AReadOnlyStoreReportsItsWritesAsFailed) {
    test::TempDir dir;
    { SqlitePreferenceStore::open(dir.path()).store->setInt("Money", 100); }
    // The writing store above was a temporary and is closed by now, leaving a database behind for
    // the read-only mode to open.
    auto opened = SqlitePreferenceStore::open(dir.path(), SqlitePreferenceStore::Mode::ReadOnly);
    ASSERT_TRUE(opened.ok());
    opened.store->setInt("Money", 5);
    EXPECT_FALSE(opened.store->lastWriteSucceeded());
    auto notice = opened.store->takeWriteFailureNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->reason.find("read-only"), std::string::npos) << notice->reason;
}

}  // namespace
}  // namespace sl
