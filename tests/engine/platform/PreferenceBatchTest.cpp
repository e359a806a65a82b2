// Several values written together: all or none, on disk when the call returns.
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

namespace sl {
namespace {

using Entry = PreferenceStore::Entry;

// Another connection makes the store refuse any write of `key`, as a full disk or a failing
// sector would refuse one write part-way through a batch.
void refuseWritesOf(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Two triggers are needed, since a key that is new is inserted and one that exists may be
    // updated. RAISE(ABORT) undoes only the statement that failed and leaves the transaction open,
    // so the values written before it disappear only if the store itself rolls back.
    const std::string sql = "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs WHEN NEW.key = '" + key +
                            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                            "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs WHEN NEW.key = '" + key +
                            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The order matters to the failure test: "Gun" is in the middle, with "Money" written before it,
// and "Weapon1" comes last.
const std::vector<Entry> kPurchase = {
    {"Money", PreferenceValue::ofInt(200)},
    {"Gun", PreferenceValue::ofString("Pistol0,UZI0,Shotgun0")},
    {"Weapon1", PreferenceValue::ofString("Shotgun")},
};

TEST(PreferenceBatch, AllValuesSurviveReopeningTogether) {
    test::TempDir dir;
    {
        auto opened = SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(opened.ok());
        opened.store->setInt("Money", 1000);
        EXPECT_TRUE(opened.store->setBatch(kPurchase));
    }
    // The first store was closed at the end of the block, so these values are read from disk and
    // not from its memory.
    auto reopened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.store->getInt("Money"), 200);
    EXPECT_EQ(reopened.store->getString("Gun"), "Pistol0,UZI0,Shotgun0");
    EXPECT_EQ(reopened.store->getString("Weapon1"), "Shotgun");
}

TEST(PreferenceBatch, AFailureInTheMiddleLeavesEveryKeyAsItWas) {
    // Refused at the second key (the first is written by then), and at the last.
    for (const char* refused : {"Gun", "Weapon1"}) {
        // Names the refused key in any failure message, as both rounds run the same checks.
        SCOPED_TRACE(refused);
        test::TempDir dir;
        auto opened = SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(opened.ok());
        SqlitePreferenceStore& store = *opened.store;
        store.setInt("Money", 1000);
        // "Gun" has a value before the batch and "Weapon1" has none, so the two rounds cover a
        // refused change of an existing key and a refused new key.
        store.setString("Gun", "Pistol0,UZI0");
        refuseWritesOf(store.file(), refused);
        Log::resetCounters();
        EXPECT_FALSE(store.setBatch(kPurchase));
        EXPECT_TRUE(test::loggedProblem({"were not saved", "none of them", refused}));
        // "Money" comes before the refused key in both rounds, so reading 1000 and not 200 shows
        // that a write already made was taken back.
        EXPECT_EQ(store.getInt("Money"), 1000);
        EXPECT_EQ(store.getString("Gun"), "Pistol0,UZI0");
        EXPECT_FALSE(store.hasKey("Weapon1"));
        // The store goes on working after the failed batch.
        store.setInt("HealthBox", 2);
        // The triggers are still in place but do not concern this key. The call also shows that
        // the failed batch left no transaction open, which would block a new one.
        EXPECT_TRUE(store.setBatch({{"Money", PreferenceValue::ofInt(900)}}));
        // Closes the store before the file is opened again, so that the checks below see what
        // really reached the disk.
        opened.store.reset();
        auto reopened = SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(reopened.ok());
        EXPECT_EQ(reopened.store->getInt("Money"), 900);
        EXPECT_EQ(reopened.store->getInt("HealthBox"), 2);
        EXPECT_EQ(reopened.store->getString("Gun"), "Pistol0,UZI0");
    }
}

TEST(PreferenceBatch, ANaNRefusesTheWholeBatchInEveryStore) {
    test::TempDir dir;
    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok());
    MemoryPreferenceStore memory;
    // Both stores are used through the base class, so the in-memory one is held to the same rule
    // as the one on disk.
    for (PreferenceStore* store : {static_cast<PreferenceStore*>(opened.store.get()),
                                   static_cast<PreferenceStore*>(&memory)}) {
        store->setInt("Money", 5);
        // The valid value comes first, so a store that wrote entries one by one and stopped at the
        // NaN would leave "Money" at 7.
        EXPECT_FALSE(store->setBatch({{"Money", PreferenceValue::ofInt(7)},
                                      {"Sensitive", PreferenceValue::ofFloat(std::nanf(""))}}));
        EXPECT_EQ(store->getInt("Money"), 5);
        EXPECT_FALSE(store->hasKey("Sensitive"));
    }
}

TEST(PreferenceBatch, AReadOnlyStoreWritesNoneAndSaysSo) {
    test::TempDir dir;
    {
        auto opened = SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(opened.ok());
        opened.store->setInt("Money", 3);
    }
    // The block above has created the database and closed its writer, so the reader opens a file
    // that exists and holds one known value.
    auto reader = SqlitePreferenceStore::open(dir.path(), SqlitePreferenceStore::Mode::ReadOnly);
    ASSERT_TRUE(reader.ok());
    Log::resetCounters();
    EXPECT_FALSE(reader.store->setBatch(kPurchase));
    EXPECT_TRUE(test::loggedProblem({"read-only"}));
    // The batch would have set 200, so 3 shows that not even its first entry was written.
    EXPECT_EQ(reader.store->getInt("Money"), 3);
}

}  // namespace
}  // namespace sl
