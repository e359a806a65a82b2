// The profile on disk: statuses at open, values across reopening, the file format, the last good copy.
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <limits>

namespace sl {
namespace {
namespace fs = std::filesystem;
using Status = SqlitePreferenceStore::OpenStatus;

// Reads one value straight from a store file with SQLite, bypassing the store's own code.
std::string rawQuery(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes no locks and ignores any write-ahead log, so the query sees
    // only what has reached the main file. Callers therefore close the store first, which is why
    // the tests open it inside a block that ends before the query.
    std::string uri = "file:" + file.string() + "?mode=ro&immutable=1";
    std::string out = "<error>";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (rc == SQLITE_DONE) out = "<none>";
        }
        // Finalizing a null statement does nothing, so this also serves the path where preparing
        // failed.
        sqlite3_finalize(stmt);
    }
    // A failed open can still hand back a handle that must be released, so the close sits outside
    // the success branch; closing null does nothing.
    sqlite3_close(db);
    return out;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own directory
// and no profile from a test before it.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // The log's counters are not part of the fixture, so they are reset here; otherwise problems
    // logged by one test would count in the next.
    void SetUp() override { Log::resetCounters(); }
    fs::path file() const { return dir.path() / "prefs.sqlite"; }
    fs::path goodCopy() const { return dir.path() / "prefs.good.sqlite"; }
    test::TempDir dir;
};

TEST_F(SqlitePreferenceStoreTest, FirstOpenIsFreshAndLaterOpensAreOk) {
    auto first = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_EQ(first.status, Status::Fresh);
    EXPECT_EQ(openStatusName(first.status), "fresh");
    EXPECT_FALSE(first.store->isReadOnly());
    EXPECT_EQ(first.store->file(), file());
    // The first store has to be closed here, so that the second open meets a finished profile and
    // not one still in use.
    first.store.reset();

    auto second = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(second.ok()) << second.message;
    EXPECT_EQ(second.status, Status::Ok);
    EXPECT_TRUE(second.movedAside.empty());
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopeningBitForBit) {
    // Spliced into SQL text, the leading quote would end the string literal and the rest would run
    // as a statement. Reading the value back under this key shows that keys are handled as data.
    const std::string sqlKey = "'; DROP TABLE prefs; --";
    {
        auto opened = SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(opened.ok());
        opened.store->setInt("BestScore", std::numeric_limits<int>::min());
        opened.store->setFloat("MouseSensitivity", -0.0f);
        opened.store->setFloat("MasterVolume", 0.3f);
        opened.store->setString("LastLevel", "Level-Factory");
        opened.store->setString(sqlKey, "still here");
        opened.store->setInt("Overwritten", 1);
        opened.store->setInt("Overwritten", 2);
    }
    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok());
    auto& store = *opened.store;
    EXPECT_EQ(store.getInt("BestScore"), std::numeric_limits<int>::min());
    // -0.0f compares equal to 0.0f, so a lost sign would pass an ordinary comparison. The bit
    // pattern 0x80000000 has only the sign bit set, and the default of 1.0f keeps a missing value
    // from passing.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat("MouseSensitivity", 1.0f)), 0x80000000u);
    EXPECT_EQ(store.getFloat("MasterVolume"), 0.3f);
    EXPECT_EQ(store.getString("LastLevel"), "Level-Factory");
    EXPECT_EQ(store.getString(sqlKey), "still here");
    EXPECT_EQ(store.getInt("Overwritten"), 2);
    // Seven set calls were made on six distinct keys, so the second write to "Overwritten" must
    // have replaced the first and not added a row.
    EXPECT_EQ(store.entries().size(), 6u);
}

TEST_F(SqlitePreferenceStoreTest, TheFileUsesWriteAheadLoggingAndCarriesItsMarker) {
    { ASSERT_TRUE(SqlitePreferenceStore::open(dir.path()).ok()); }
    // The header's read/write version bytes are 2 in write-ahead-log mode.
    std::string bytes = test::readFile(file());
    // SQLite's file header is 100 bytes long, so this also guards the indexing at 18 and 19.
    ASSERT_GE(bytes.size(), 100u);
    EXPECT_EQ(bytes[18], 2);
    EXPECT_EQ(bytes[19], 2);
    // SQLite starts user_version at 0 in a new database, so a file that still says "0" was never
    // stamped by the store.
    EXPECT_NE(rawQuery(file(), "PRAGMA user_version"), "0");
    EXPECT_EQ(rawQuery(file(), "SELECT value FROM meta WHERE name = 'format'"), "stormline-preferences");
}

// The copy is taken while opening, before the session writes anything, so it lags one session
// behind. The first session writes 120 but its copy has no row; the second copies 120 and then
// writes 500, which stays out of the copy.
TEST_F(SqlitePreferenceStoreTest, TheGoodCopyHoldsTheValuesOfTheLastOpen) {
    {
        auto opened = SqlitePreferenceStore::open(dir.path());
        opened.store->setInt("Coins", 120);
    }
    EXPECT_EQ(rawQuery(goodCopy(), "SELECT ival FROM prefs WHERE key = 'Coins'"), "<none>")
        << "the first open copied an empty store";
    {
        auto opened = SqlitePreferenceStore::open(dir.path());
        ASSERT_EQ(opened.status, Status::Ok);
        opened.store->setInt("Coins", 500);
    }
    // The main file holds 500 by now; finding 120 shows that neither the later write nor the close
    // touched the copy.
    EXPECT_EQ(rawQuery(goodCopy(), "SELECT ival FROM prefs WHERE key = 'Coins'"), "120");
    EXPECT_EQ(rawQuery(goodCopy(), "PRAGMA quick_check"), "ok");
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.good.sqlite.new")) << "no temporary file is left behind";
}

TEST_F(SqlitePreferenceStoreTest, MalformedRowsReadAsAbsentWithAnErrorNamingTheKey) {
    { ASSERT_TRUE(SqlitePreferenceStore::open(dir.path()).ok()); }
    // The rows go in through SQLite directly, because the store's own setters offer no way to
    // write a kind that disagrees with its value.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // The second column is the kind: 1 goes with an integer, 2 with a float and 3 with a string,
    // while 9 matches none of them. 5000000000 fits SQLite's 64-bit integer but not a 32-bit int,
    // whose largest value is 2147483647.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('UnknownKind', 9, 1, NULL, NULL);"
                           "INSERT INTO prefs VALUES('IntTooBig', 1, 5000000000, NULL, NULL);"
                           "INSERT INTO prefs VALUES('FloatAsText', 2, NULL, 'fast', NULL);"
                           "INSERT INTO prefs VALUES('StringMissing', 3, NULL, NULL, NULL);"
                           "INSERT INTO prefs VALUES('Fine', 1, 8, NULL, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Log::resetCounters();

    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::Ok) << "bad rows are not damage to the file";
    auto& store = *opened.store;
    // The defaults of -1 and "none" differ from anything stored in these rows, so getting them
    // back means the row was treated as absent and not converted.
    EXPECT_EQ(store.getInt("UnknownKind", -1), -1);
    EXPECT_TRUE(test::loggedProblem({"'UnknownKind'", file().string()}));
    EXPECT_EQ(store.getInt("IntTooBig", -1), -1);
    EXPECT_TRUE(test::loggedProblem({"'IntTooBig'"}));
    EXPECT_EQ(store.getFloat("FloatAsText", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("StringMissing", "none"), "none");
    auto all = store.entries();
    ASSERT_EQ(all.size(), 1u) << "entries skip the rows they cannot read";
    EXPECT_EQ(all[0].key, "Fine");
    store.setInt("UnknownKind", 3);
    EXPECT_EQ(store.getInt("UnknownKind"), 3) << "a write repairs the row";
}

TEST_F(SqlitePreferenceStoreTest, AMissingDirectoryIsCreated) {
    // Neither "a" nor "b" exists yet, so the open has to create the whole chain and not just the
    // last directory.
    fs::path nested = dir.path() / "a" / "b";
    auto opened = SqlitePreferenceStore::open(nested);
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::Fresh);
    EXPECT_TRUE(fs::exists(nested / "prefs.sqlite"));
}

TEST_F(SqlitePreferenceStoreTest, ADirectoryThatCannotExistFailsWithAMessage) {
    // A regular file standing where a parent directory is needed makes creation fail whatever the
    // user's permissions are, so the test also holds when run as root.
    test::writeFile(dir.path() / "plain-file", "not a directory");
    auto opened = SqlitePreferenceStore::open(dir.path() / "plain-file" / "profile");
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.status, Status::Failed);
    EXPECT_NE(opened.message.find("plain-file"), std::string::npos) << opened.message;
    EXPECT_GE(Log::errorCount(), 1u);
}

}  // namespace
}  // namespace sl
