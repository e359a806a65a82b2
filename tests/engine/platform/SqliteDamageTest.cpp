// A damaged profile is detected, kept aside byte for byte, and replaced by the last good copy
// (or, without one, by a fresh store, loudly).
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <regex>
#include <set>

namespace sl {
namespace {
namespace fs = std::filesystem;
using Status = SqlitePreferenceStore::OpenStatus;

// Reads width bytes, at most 4, most significant first: 0x10 0x00 gives 0x10 << 8 | 0x00 = 4096.
// The cast to unsigned char matters where char is signed, as a byte of 0x80 or more would
// otherwise extend its sign over the higher bits. The caller must make sure that at + width stays
// inside the string.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Page numbers that have a frame in a write-ahead log (those pages are read from the log).
std::set<std::uint32_t> pagesInLog(const fs::path& wal, std::uint32_t pageSize) {
    // A missing log gives an empty set.
    std::set<std::uint32_t> pages;
    std::string log = fs::exists(wal) ? test::readFile(wal) : std::string();
    // A log is a 32-byte header followed by frames, each a 24-byte header and one page; the frame
    // header begins with the page number. With 4096-byte pages the frames start at 32, 4152, 8272
    // and so on. A frame cut off at the end is skipped, and checksums are not looked at.
    for (std::size_t at = 32; at + 24 + pageSize <= log.size(); at += 24 + pageSize)
        pages.insert(bigEndian(log, at, 4));
    return pages;
}

// Ways a store file gets damaged. Each rewrites the main file; the log files stay as they were.
void overwriteWithRandomBytes(const fs::path& file) {
    // The length stays the same, so the size of the file gives no hint of the damage.
    test::writeFile(file, test::randomBytes(fs::file_size(file), 7));
}

// The SQLite header at the start survives, so the file still looks like a database while its later
// pages are gone.
void truncateToHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

// SQLite accepts an empty file as a new, empty database, so this damage does not show up as a read
// error.
void truncateToZero(const fs::path& file) { fs::resize_file(file, 0); }

void scribbleAPageInTheMiddle(const fs::path& file) {
    std::string bytes = test::readFile(file);
    // The SQLite header stores the page size as two big-endian bytes at offset 16.
    std::uint32_t pageSize = bigEndian(bytes, 16, 2);
    std::uint32_t pageCount = static_cast<std::uint32_t>(bytes.size() / pageSize);
    auto logged = pagesInLog(fs::path(file.string() + "-wal"), pageSize);
    // Starts at the middle and moves on past pages that have a frame in the log, since SQLite
    // would read those from the log and not see the damage. With 40 pages it tries 20, and if that
    // is logged, 21.
    std::uint32_t page = pageCount / 2;
    while (logged.count(page) && page < pageCount) ++page;
    // The search ends at pageCount when it finds no unlogged page before it; the helper then stops
    // without writing.
    ASSERT_LT(page, pageCount);
    // Page numbers start at 1, so page 20 of 4096 bytes begins at 19 * 4096 = 77824.
    bytes.replace(std::size_t(page - 1) * pageSize, pageSize, test::randomBytes(pageSize, page));
    test::writeFile(file, bytes);
}

// One byte of a key changed in the index's copy of it (the table's row stays as it was): the
// lookup by key then misses the row, though every page is well formed.
void scribbleAKeyInTheIndex(const fs::path& file) {
    std::string bytes = test::readFile(file);
    std::uint32_t pageSize = bigEndian(bytes, 16, 2);
    bool changed = false;
    for (std::size_t page = 0; page * pageSize < bytes.size() && !changed; ++page) {
        // On the first page the b-tree header comes after the 100-byte file header; on the others
        // it is at the start of the page.
        std::size_t start = page * pageSize, header = page == 0 ? 100 : 0;
        if (bytes[start + header] != 0x0A) continue;  // a leaf page of an index
        std::size_t at = bytes.find("PlayerName", start);
        // The find runs to the end of the file, so a hit past this page is rejected: it may lie in
        // a table page, which has to stay as it was.
        if (at == std::string::npos || at >= start + pageSize) continue;
        // One letter for another keeps the length, so the cell and its page stay well formed.
        bytes[at] = 'Q';
        changed = true;
    }
    ASSERT_TRUE(changed) << "the key was found in an index page";
    test::writeFile(file, bytes);
}

// The result is a sound SQLite file that even has a table named prefs, so a check for corruption
// alone would accept it. The old file is removed first because sqlite3_open would otherwise open
// it and keep its contents.
void replaceWithAForeignDatabase(const fs::path& file) {
    fs::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('a', 1);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
    bool withLiveLog;  // leave the -wal and -shm of a killed game beside the damaged file
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

// ScribbledIndexKey runs without a live log because its helper, unlike scribbleAPageInTheMiddle,
// does not check whether the page it edits is also in the log. ForeignDatabase runs without one so
// that no log of the old store lies beside the new file.
const DamageCase kDamageCases[] = {
    {"RandomBytes", overwriteWithRandomBytes, true},
    {"TruncatedToHalf", truncateToHalf, true},
    {"ZeroLength", truncateToZero, true},
    {"ScribbledPage", scribbleAPageInTheMiddle, true},
    {"ScribbledIndexKey", scribbleAKeyInTheIndex, false},
    {"ForeignDatabase", replaceWithAForeignDatabase, false},
};

class SqliteDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    fs::path file() const { return dir.path() / "prefs.sqlite"; }
    fs::path goodCopy() const { return dir.path() / "prefs.good.sqlite"; }

    // A store with enough rows to span many pages, opened twice so the good copy holds them,
    // then (optionally) written by a game that was killed, leaving its log files.
    void makeProfile(bool withLiveLog) {
        {
            auto opened = SqlitePreferenceStore::open(dir.path());
            ASSERT_TRUE(opened.ok());
            opened.store->setInt("UnlockedLevel", 4);
            opened.store->setString("PlayerName", "kept");
            // 300 values of 200 bytes make 60,000 bytes, more than fourteen 4096-byte pages before
            // keys and overhead, which gives the page damage a middle to hit.
            for (int i = 0; i < 300; ++i) opened.store->setString("pad." + std::to_string(i), std::string(200, 'p'));
        }
        // The inner scope has closed the first store by now, and this temporary one closes at the
        // end of the statement.
        ASSERT_EQ(SqlitePreferenceStore::open(dir.path()).status, Status::Ok);
        if (withLiveLog) {
            // SQLite removes the -wal and -shm files when the last connection closes normally, so
            // the writer has to die without closing. If the child's open fails, it returns without
            // being killed and this assertion fails.
            ASSERT_TRUE(test::runInChildUntilKilled([&] {
                auto opened = SqlitePreferenceStore::open(dir.path());
                if (!opened.ok()) return;
                // Written after this open, so its absence later proves that the contents came from
                // the good copy and not from the old log.
                opened.store->setInt("AfterGoodCopy", 1);
                test::killThisProcess();
            }));
            ASSERT_TRUE(fs::exists(fs::path(file().string() + "-wal")));
            ASSERT_TRUE(fs::exists(fs::path(file().string() + "-shm")));
        }
        Log::resetCounters();
    }

    // The files named prefs.sqlite.damaged-<date>-<time>[-wal|-shm].
    std::map<std::string, std::string> movedAsideFiles(const std::string& stem) const {
        // Keyed by suffix: "" for the main file, "-wal" and "-shm" for its companions. Two sets
        // moved aside for one stem would share these keys, and the later one in the snapshot would
        // win.
        std::map<std::string, std::string> moved;
        // The stem is used as a regex, so callers escape its dots. Group 1 is an optional extra
        // number after the time; group 2 is the suffix used as the key, empty when it did not
        // match.
        std::regex name(stem + R"(\.damaged-\d{8}-\d{6}(-\d+)?(-wal|-shm)?)");
        for (const auto& [file, bytes] : test::snapshot(dir.path())) {
            std::smatch match;
            if (std::regex_match(file, match, name)) moved[match[2].str()] = bytes;
        }
        return moved;
    }

    test::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Damage, SqliteDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SqliteDamageTest, IsMovedAsideAndTheGoodCopyRestored) {
    makeProfile(GetParam().withLiveLog);
    GetParam().damage(file());
    // Taken after the damage and before the open, so the comparisons below are against the damaged
    // bytes and the log as the killed process left it.
    test::DirSnapshot before = test::snapshot(dir.path());

    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::RestoredFromGoodCopy) << opened.message;
    EXPECT_TRUE(test::loggedProblem({"damaged", file().string()}));

    auto moved = movedAsideFiles("prefs\\.sqlite");
    ASSERT_EQ(moved.count(""), 1u) << "the damaged file is kept";
    EXPECT_EQ(moved[""], before["prefs.sqlite"]) << "with its original bytes";
    if (GetParam().withLiveLog) {
        EXPECT_EQ(moved["-wal"], before["prefs.sqlite-wal"]);
        EXPECT_EQ(moved["-shm"], before["prefs.sqlite-shm"]);
    }
    // The main file alone, or with its -wal and -shm.
    EXPECT_EQ(opened.movedAside.size(), GetParam().withLiveLog ? 3u : 1u);

    EXPECT_EQ(opened.store->getInt("UnlockedLevel"), 4);
    EXPECT_EQ(opened.store->getString("PlayerName"), "kept");
    // The last padding row, to show that the copy is complete and not just its first pages.
    EXPECT_EQ(opened.store->getString("pad.299"), std::string(200, 'p'));
    EXPECT_FALSE(opened.store->hasKey("AfterGoodCopy")) << "written after the good copy was taken";
    // Closes the restored store first, so the next open checks what is really on disk.
    opened.store.reset();
    EXPECT_EQ(SqlitePreferenceStore::open(dir.path()).status, Status::Ok) << "the restored store is sound";
}

TEST_P(SqliteDamageTest, WithoutAGoodCopyStartsFreshAndSaysSo) {
    makeProfile(GetParam().withLiveLog);
    // Has to come after makeProfile, whose opens create the good copy.
    fs::remove(goodCopy());
    GetParam().damage(file());
    // Read before the open, which moves the file away from this path.
    std::string damagedBytes = test::readFile(file());

    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::FreshAfterDamage);
    EXPECT_TRUE(test::loggedProblem({"damaged", "fresh"}));
    // Nothing may leak in from the old log either: where one was left, it held AfterGoodCopy.
    EXPECT_TRUE(opened.store->entries().empty());
    EXPECT_EQ(movedAsideFiles("prefs\\.sqlite")[""], damagedBytes);
}

TEST_P(SqliteDamageTest, ADamagedGoodCopyIsMovedAsideToo) {
    makeProfile(GetParam().withLiveLog);
    GetParam().damage(file());
    // Both sources are now unusable, so the open has to fall through from the store to the copy
    // and on to a fresh start.
    std::string damagedCopy = test::randomBytes(fs::file_size(goodCopy()), 11);
    test::writeFile(goodCopy(), damagedCopy);

    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::FreshAfterDamage);
    EXPECT_TRUE(test::loggedProblem({"good copy", "damaged"}));
    // The copy is kept under its own stem, apart from the damaged main file.
    EXPECT_EQ(movedAsideFiles("prefs\\.good\\.sqlite")[""], damagedCopy);
    EXPECT_TRUE(fs::exists(goodCopy())) << "a new good copy of the fresh store";
}

class SqliteLostStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(SqliteLostStoreTest, AMissingStoreWithAGoodCopyIsRestored) {
    {
        auto opened = SqlitePreferenceStore::open(dir.path());
        opened.store->setInt("Coins", 77);
    }
    // The second open refreshes the good copy, so it includes the 77 saved after the first one.
    ASSERT_EQ(SqlitePreferenceStore::open(dir.path()).status, Status::Ok);
    fs::remove(dir.path() / "prefs.sqlite");
    Log::resetCounters();

    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::RestoredFromGoodCopy);
    EXPECT_EQ(opened.store->getInt("Coins"), 77);
    // Even though the value is recovered, a vanished store must be logged as an error.
    EXPECT_GE(Log::errorCount(), 1u);
}

TEST_F(SqliteLostStoreTest, AnOrphanedLogIsKeptAsideAndNeverAppliedToAFreshStore) {
    // The kill leaves Coins = 5 in a log that was never closed, ready to be orphaned by the two
    // removals below.
    ASSERT_TRUE(test::runInChildUntilKilled([&] {
        auto opened = SqlitePreferenceStore::open(dir.path());
        if (!opened.ok()) return;
        opened.store->setInt("Coins", 5);
        test::killThisProcess();
    }));
    fs::remove(dir.path() / "prefs.sqlite");
    fs::remove(dir.path() / "prefs.good.sqlite");
    // Saved before the open so that the kept file can be recognised by its bytes.
    std::string log = test::readFile(dir.path() / "prefs.sqlite-wal");
    Log::resetCounters();

    auto opened = SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.status, Status::FreshAfterDamage);
    // SQLite finds a log by its name beside the main file, so a fresh prefs.sqlite created next to
    // the old log could be paired with it. An empty store shows that Coins did not come back that
    // way.
    EXPECT_TRUE(opened.store->entries().empty());
    bool kept = false;
    // Compares contents as well as the suffix, because the store now open may have a -wal of its
    // own.
    for (const auto& [name, bytes] : test::snapshot(dir.path()))
        kept = kept || (name.ends_with("-wal") && bytes == log);
    EXPECT_TRUE(kept) << "the orphaned log is kept under a dated name";
    opened.store.reset();
    // The damage is dealt with once: the following start is an ordinary one.
    EXPECT_EQ(SqlitePreferenceStore::open(dir.path()).status, Status::Ok);
}

}  // namespace
}  // namespace sl
