// One running game per data directory.
#include "engine/platform/InstanceLock.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace sl {
namespace {
namespace fs = std::filesystem;

TEST(InstanceLockTest, ASecondInstanceIsRefusedWhileTheFirstHoldsTheLock) {
    test::TempDir dir;
    {
        InstanceLockAttempt first = InstanceLock::acquire(dir.path());
        ASSERT_TRUE(first.ok()) << first.message;
        // The lock file holds the owner's pid and a newline; a refused attempt can report its
        // otherPid from this.
        EXPECT_EQ(test::readFile(dir.path() / "stormline.lock"), std::to_string(::getpid()) + "\n");

        // Both attempts come from the same process, so the lock has to belong to the attempt that
        // took it. A lock counted per process would let the second one through.
        InstanceLockAttempt second = InstanceLock::acquire(dir.path());
        EXPECT_FALSE(second.ok());
        EXPECT_TRUE(second.heldElsewhere);
        EXPECT_EQ(second.otherPid, ::getpid());
        EXPECT_NE(second.message.find(dir.path().string()), std::string::npos) << second.message;
        EXPECT_NE(second.message.find(std::to_string(::getpid())), std::string::npos) << second.message;

        test::TempDir otherDir;
        EXPECT_TRUE(InstanceLock::acquire(otherDir.path()).ok()) << "another directory is another profile";
    }
    // The first attempt released its lock at the end of the block, with no explicit call.
    InstanceLockAttempt afterRelease = InstanceLock::acquire(dir.path());
    EXPECT_TRUE(afterRelease.ok()) << afterRelease.message;
}

TEST(InstanceLockTest, AMovedLockStaysHeldUntilItsLastOwnerGoes) {
    test::TempDir dir;
    std::optional<InstanceLock> kept;
    {
        InstanceLockAttempt attempt = InstanceLock::acquire(dir.path());
        ASSERT_TRUE(attempt.ok());
        // The attempt is destroyed right after this move. Its emptied lock must not release the
        // directory, which now belongs to `kept`.
        kept = std::move(attempt.lock);
    }
    EXPECT_FALSE(InstanceLock::acquire(dir.path()).ok());
    kept.reset();
    EXPECT_TRUE(InstanceLock::acquire(dir.path()).ok());
}

TEST(InstanceLockTest, AnotherProcessIsNamedAndItsDeathFreesTheDirectory) {
    test::TempDir dir;
    // The pipe makes the parent wait until the child has tried for the lock; without it the parent
    // could get there first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The attempt stays alive while the child sleeps in the endless loop, so the lock is held
        // until the child is killed and no destructor ever gives it back.
        InstanceLockAttempt attempt = InstanceLock::acquire(dir.path());
        char ok = attempt.ok() ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        for (;;) ::pause();
    }
    char ok = 0;
    // Blocks until the child has written its single byte, 'y' if it got the lock.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(ok, 'y');

    InstanceLockAttempt refused = InstanceLock::acquire(dir.path());
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.otherPid, child);
    EXPECT_NE(refused.message.find(std::to_string(child)), std::string::npos) << refused.message;

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The killed game's lock file, with its pid, is still there; it must not block.
    EXPECT_EQ(test::readFile(dir.path() / "stormline.lock"), std::to_string(child) + "\n");
    // The pid left in the file only tells who held the lock last; whether the directory is free
    // depends on a lock that ended with the process.
    InstanceLockAttempt taken = InstanceLock::acquire(dir.path());
    EXPECT_TRUE(taken.ok()) << taken.message;
}

TEST(InstanceLockTest, AMissingDirectoryIsAnErrorNotARefusal) {
    test::TempDir dir;
    InstanceLockAttempt attempt = InstanceLock::acquire(dir.path() / "absent");
    EXPECT_FALSE(attempt.ok());
    // A caller can tell "already running" from "cannot lock here" by this flag, as ok() is false
    // in both cases.
    EXPECT_FALSE(attempt.heldElsewhere);
    EXPECT_NE(attempt.message.find("absent"), std::string::npos) << attempt.message;
}

}  // namespace
}  // namespace sl
