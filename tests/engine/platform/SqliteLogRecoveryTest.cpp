// A write-ahead log left by a killed game, whatever state it is in, never makes the profile
// unopenable: a log that needs replaying is recovered, a damaged one is reported and kept aside.
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace sl {
namespace {
namespace fs = std::filesystem;
using Mode = SqlitePreferenceStore::Mode;
using Status = SqlitePreferenceStore::OpenStatus;

// Ways a killed session leaves its log. Each starts from a profile with Money 500 and a game that
// opened it and was killed before its first save completed (its -wal and -shm are left behind).
struct LeftLog {
    const char* name;
    std::function<void(const fs::path& wal)> shape;
};

std::ostream& operator<<(std::ostream& out, const LeftLog& c) { return out << c.name; }

const LeftLog kLeftLogs[] = {
    {"RandomBytes", [](const fs::path& wal) { test::writeFile(wal, test::randomBytes(4152, 3)); }},
    {"HeaderOnly",  // killed after the log's header was written, before its first frame
     [](const fs::path& wal) {
         std::string header = test::randomBytes(32, 5);
         header.replace(0, 8, std::string("\x37\x7f\x06\x82\x00\x2d\xe2\x18", 8));
         test::writeFile(wal, header);
     }},
    {"Empty", [](const fs::path& wal) { test::writeFile(wal, ""); }},
};

class SqliteLeftLogTest : public ::testing::TestWithParam<LeftLog> {
protected:
    void SetUp() override {
        {
            auto opened = SqlitePreferenceStore::open(dir.path());
            ASSERT_TRUE(opened.ok());
            opened.store->setInt("Money", 500);
        }
        ASSERT_TRUE(test::runInChildUntilKilled([&] {
            auto opened = SqlitePreferenceStore::open(dir.path());
            if (!opened.ok()) return;
            (void)opened.store->getInt("Money");
            test::killThisProcess();
        }));
        ASSERT_TRUE(fs::exists(wal()));
        ASSERT_TRUE(fs::exists(dir.path() / "prefs.sqlite-shm"));
        GetParam().shape(wal());
        Log::resetCounters();
    }
    fs::path wal() const { return dir.path() / "prefs.sqlite-wal"; }
    test::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Logs, SqliteLeftLogTest, ::testing::ValuesIn(kLeftLogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SqliteLeftLogTest, TheNextStartRecoversItAtOnce) {
    auto started = std::chrono::steady_clock::now();
    auto opened = SqlitePreferenceStore::open(dir.path());
    auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::Ok) << opened.message;
    EXPECT_EQ(opened.store->getInt("Money"), 500);
    EXPECT_LT(took, std::chrono::seconds(2)) << "no waiting on a lock nobody holds";
    opened.store->setInt("Money", 800);
    opened.store.reset();
    auto again = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(again.ok()) << again.message;
    EXPECT_EQ(again.store->getInt("Money"), 800);
}

TEST_P(SqliteLeftLogTest, AReadOnlyViewReadsItWithoutChangingAnyFile) {
    test::DirSnapshot before = test::snapshot(dir.path());
    auto started = std::chrono::steady_clock::now();
    auto opened = SqlitePreferenceStore::open(dir.path(), Mode::ReadOnly);
    auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.store->getInt("Money"), 500);
    EXPECT_LT(took, std::chrono::seconds(2));
    opened.store.reset();
    EXPECT_EQ(test::snapshot(dir.path()), before);
}

class SqliteDamagedLogTest : public ::testing::Test {
protected:
    // A game saves Coins 1..6, each save its own commit, and is killed before it closes the store.
    void SetUp() override {
        ASSERT_TRUE(test::runInChildUntilKilled([&] {
            auto opened = SqlitePreferenceStore::open(dir.path());
            if (!opened.ok()) return;
            for (int coins = 1; coins <= 6; ++coins) opened.store->setInt("Coins", coins);
            test::killThisProcess();
        }));
        Log::resetCounters();
    }
    fs::path wal() const { return dir.path() / "prefs.sqlite-wal"; }
    // The log kept aside as "prefs.sqlite.damaged-<date>-<time>-wal", if any.
    std::string keptLog() const {
        for (const auto& [name, bytes] : test::snapshot(dir.path()))
            if (name.starts_with("prefs.sqlite.damaged-") && name.ends_with("-wal")) return bytes;
        return {};
    }
    test::TempDir dir;
};

TEST_F(SqliteDamagedLogTest, ABadFrameBeforeLaterSavesIsReportedAndTheLogKept) {
    std::string log = test::readFile(wal());
    const std::size_t frame = 24 + 4096;
    ASSERT_GE(log.size(), 32 + 6 * frame);
    log[32 + frame + 24 + 200] ^= 0x40;  // inside the page of the second frame
    test::writeFile(wal(), log);

    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_LT(opened.store->getInt("Coins"), 6) << "SQLite cannot replay past the bad frame";
    EXPECT_TRUE(test::loggedProblem({"log", "damaged", "saved change(s)", "lost"}));
    EXPECT_EQ(keptLog(), log) << "the damaged log is kept byte for byte";
    EXPECT_EQ(opened.movedAside.size(), 1u);
}

TEST_F(SqliteDamagedLogTest, AnIntactLogOfAKilledGameIsNotReported) {
    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.store->getInt("Coins"), 6);
    EXPECT_EQ(Log::errorCount(), 0u);
    EXPECT_TRUE(keptLog().empty());
}

TEST_F(SqliteDamagedLogTest, AReadOnlyViewReportsTheDamageAndChangesNothing) {
    std::string log = test::readFile(wal());
    log[32 + 24 + 4096 + 24 + 200] ^= 0x40;
    test::writeFile(wal(), log);
    test::DirSnapshot before = test::snapshot(dir.path());
    auto opened = SqlitePreferenceStore::open(dir.path(), Mode::ReadOnly);
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_TRUE(test::loggedProblem({"log", "damaged", "lost"}));
    opened.store.reset();
    EXPECT_EQ(test::snapshot(dir.path()), before);
}

}  // namespace
}  // namespace sl
