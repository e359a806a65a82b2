// The kind rules every preference store follows, run against both implementations.
#include "engine/platform/PreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace sl {
namespace {

using Factory = std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)>;

// Pairs a label with a factory that builds one kind of store in a given directory, so the same
// test bodies run once per row of kImplementations. A factory may ignore the directory, as the
// memory one does.
struct Implementation {
    const char* name;
    Factory make;
};

// GoogleTest prints a parameter through this operator in failure messages; without it the struct
// would be dumped as raw bytes.
std::ostream& operator<<(std::ostream& out, const Implementation& impl) { return out << impl.name; }

const Implementation kImplementations[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& dir) -> std::unique_ptr<PreferenceStore> {
         // Keeps the store and drops the status and message of the open. If the pointer is null,
         // the ASSERT_NE in SetUp stops the test before its body runs.
         return SqlitePreferenceStore::open(dir).store;
     }},
};

// Exact equality, down to the bits of a float (so -0.0 differs from 0.0).
bool identical(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case PreferenceKind::Int: return a.intValue == b.intValue;
        case PreferenceKind::Float:
            // Comparing with == would call -0.0f and 0.0f equal, although their bits are
            // 0x80000000 and 0x00000000. Comparing bits would also let a NaN match itself.
            return std::bit_cast<std::uint32_t>(a.floatValue) == std::bit_cast<std::uint32_t>(b.floatValue);
        case PreferenceKind::String: return a.stringValue == b.stringValue;
    }
    // Reached only when kind holds something other than the three enumerators; such values count
    // as different.
    return false;
}

struct ValueCase {
    const char* key;
    PreferenceValue value;
};

// Keys must be distinct, because the round-trip test expects as many entries as there are rows.
// Values must also differ from that test's defaults (-7, -7.5 and "default"), or a lost value
// would look like a correct read. The string.nul row passes length 3 explicitly, since a plain
// literal would end at the embedded NUL and store just "a".
const ValueCase kValueCases[] = {
    {"int.zero", PreferenceValue::ofInt(0)},
    {"int.negative", PreferenceValue::ofInt(-1)},
    {"int.min", PreferenceValue::ofInt(std::numeric_limits<int>::min())},
    {"int.max", PreferenceValue::ofInt(std::numeric_limits<int>::max())},
    {"float.tenth", PreferenceValue::ofFloat(0.1f)},
    {"float.negative-zero", PreferenceValue::ofFloat(-0.0f)},
    {"float.max", PreferenceValue::ofFloat(std::numeric_limits<float>::max())},
    {"float.tiny", PreferenceValue::ofFloat(std::numeric_limits<float>::denorm_min())},
    {"float.infinity", PreferenceValue::ofFloat(-std::numeric_limits<float>::infinity())},
    {"string.empty", PreferenceValue::ofString("")},
    {"string.text", PreferenceValue::ofString("Level_Factory_2")},
    {"string.unicode", PreferenceValue::ofString("Sch\xC3\xBCtze \xE2\x9C\x93")},
    {"string.nul", PreferenceValue::ofString(std::string_view("a\0b", 3))},
    {"string.long", PreferenceValue::ofString(std::string(100000, 'x'))},
};

// Picks the typed setter from the kind held at run time, so the table-driven test can write rows
// of mixed kinds in one loop.
void setValue(PreferenceStore& store, std::string_view key, const PreferenceValue& value) {
    switch (value.kind) {
        case PreferenceKind::Int: store.setInt(key, value.intValue); break;
        case PreferenceKind::Float: store.setFloat(key, value.floatValue); break;
        case PreferenceKind::String: store.setString(key, value.stringValue); break;
    }
}

class PreferenceStoreTest : public ::testing::TestWithParam<Implementation> {
protected:
    void SetUp() override {
        store = GetParam().make(dir.path());
        ASSERT_NE(store, nullptr);
        // The counters are shared through Log, so they are cleared after the store is built;
        // otherwise messages from opening it, or from an earlier test, would be counted in the
        // test body.
        Log::resetCounters();
    }
    // Declared before store so that it is destroyed after it: members go in reverse order, and the
    // store is released while its directory object still exists.
    test::TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

INSTANTIATE_TEST_SUITE_P(Implementations, PreferenceStoreTest, ::testing::ValuesIn(kImplementations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PreferenceStoreTest, MissingKeysReadAsTheDefaultWithoutWarnings) {
    EXPECT_FALSE(store->hasKey("absent"));
    EXPECT_EQ(store->kindOf("absent"), std::nullopt);
    EXPECT_EQ(store->getInt("absent"), 0);
    EXPECT_EQ(store->getInt("absent", 42), 42);
    EXPECT_EQ(store->getFloat("absent"), 0.0f);
    EXPECT_EQ(store->getFloat("absent", 0.75f), 0.75f);
    EXPECT_EQ(store->getString("absent"), "");
    EXPECT_EQ(store->getString("absent", "Desert"), "Desert");
    // Covers the reads above as a group: asking for an absent key is normal use, unlike asking for
    // a key of another kind.
    EXPECT_EQ(Log::warningCount(), 0u);
    // Reading with a default must not create the key.
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(PreferenceStoreTest, EachKindReadsBackExactlyAndOtherKindsGiveTheDefault) {
    for (const auto& c : kValueCases) {
        SCOPED_TRACE(c.key);
        setValue(*store, c.key, c.value);
        EXPECT_TRUE(store->hasKey(c.key));
        EXPECT_EQ(store->kindOf(c.key), c.value.kind);

        // Cleared after the write, so the count checked at the end of the pass comes from the
        // three reads alone.
        Log::resetCounters();
        PreferenceValue asInt = PreferenceValue::ofInt(store->getInt(c.key, -7));
        PreferenceValue asFloat = PreferenceValue::ofFloat(store->getFloat(c.key, -7.5f));
        PreferenceValue asString = PreferenceValue::ofString(store->getString(c.key, "default"));
        // Points at the read whose kind matches the stored one. The other two reads must have
        // returned their defaults, which the pointer comparisons below check.
        const PreferenceValue* own = c.value.kind == PreferenceKind::Int     ? &asInt
                                     : c.value.kind == PreferenceKind::Float ? &asFloat
                                                                             : &asString;
        EXPECT_TRUE(identical(*own, c.value)) << own->text() << " vs " << c.value.text();
        if (own != &asInt) {
            EXPECT_EQ(asInt.intValue, -7);
        }
        if (own != &asFloat) {
            EXPECT_EQ(asFloat.floatValue, -7.5f);
        }
        if (own != &asString) {
            EXPECT_EQ(asString.stringValue, "default");
        }
        // Three reads, one of them of the stored kind, leave two mismatches: an int row warns for
        // getFloat and getString.
        EXPECT_EQ(Log::warningCount(), 2u) << "one warning per read of another kind";
    }
    // The store is kept for the whole loop, so earlier rows must survive later writes, with one
    // entry per key.
    EXPECT_EQ(store->entries().size(), std::size(kValueCases));
}

TEST_P(PreferenceStoreTest, ReadingAnotherKindWarnsNamingTheKeyAndBothKinds) {
    store->setInt("MusicVolume", 3);
    // The stored 3 is not converted to 3.0f; the caller's 0.5f comes back.
    EXPECT_EQ(store->getFloat("MusicVolume", 0.5f), 0.5f);
    EXPECT_TRUE(test::loggedProblem({"'MusicVolume'", "int", "float"}));
    EXPECT_EQ(store->getString("MusicVolume", "x"), "x");
    EXPECT_TRUE(test::loggedProblem({"'MusicVolume'", "int", "string"}));
    EXPECT_EQ(store->getInt("MusicVolume"), 3) << "the stored value is untouched";
}

TEST_P(PreferenceStoreTest, WritingAnotherKindReplacesTheValueAndWarns) {
    store->setString("PlayerName", "Ada");
    store->setInt("PlayerName", 9);
    EXPECT_TRUE(test::loggedProblem({"'PlayerName'", "string", "int"}));
    EXPECT_EQ(store->kindOf("PlayerName"), PreferenceKind::Int);
    EXPECT_EQ(store->getInt("PlayerName"), 9);

    // Drops the warning from the change of kind above, so the next check sees just the rewrite
    // from 9 to 10.
    Log::resetCounters();
    store->setInt("PlayerName", 10);
    EXPECT_EQ(Log::warningCount(), 0u) << "rewriting the same kind is quiet";
}

TEST_P(PreferenceStoreTest, NanIsRefusedAndTheOldValueKept) {
    store->setFloat("Sensitivity", 1.5f);
    store->setFloat("Sensitivity", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(test::loggedProblem({"'Sensitivity'", "NaN"}));
    EXPECT_EQ(store->getFloat("Sensitivity"), 1.5f);
    // With no old value to fall back on, a refused write must leave the key absent and not create
    // it with a placeholder.
    store->setFloat("Fresh", std::nanf(""));
    EXPECT_FALSE(store->hasKey("Fresh"));
}

TEST_P(PreferenceStoreTest, EntriesAreSortedByKeyWithKindAndText) {
    // Inserted out of order, so the sorted result can't come from insertion order.
    store->setString("b", "two");
    store->setFloat("aa", 0.1f);
    store->setInt("B", -3);
    store->setInt("a", 1);
    store->setString("", "empty key");
    auto all = store->entries();
    ASSERT_EQ(all.size(), 5u);
    std::vector<std::string> keys;
    for (const auto& e : all) keys.push_back(e.key);
    // The order is by byte: the empty key first, then "B" (0x42) before "a" (0x61), and "a" before
    // its extension "aa". A case-insensitive order would place "B" beside "b" and shift the
    // indexes used below.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "aa", "b"}));
    EXPECT_EQ(all[1].value.kind, PreferenceKind::Int);
    EXPECT_EQ(all[1].value.text(), "-3");
    EXPECT_EQ(all[3].value.kind, PreferenceKind::Float);
    // The text is the short form, not the float's exact value, which starts 0.10000000149.
    EXPECT_EQ(all[3].value.text(), "0.1");
    EXPECT_EQ(all[4].value.text(), "two");
}

TEST_P(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    // Covers quotes, statement separators, comment markers, a newline and the wildcards of LIKE
    // and GLOB (%, _, ?, *), which would matter if a key were pasted into SQL or matched as a
    // pattern.
    const std::string keys[] = {"'; DROP TABLE prefs; --",
                                "Robert'); DELETE FROM prefs; --",
                                "\"quoted\"",
                                "100%_match?*",
                                "semi;colon",
                                "new\nline"};
    // The writes finish before the first read, so a key that acted as SQL or as a pattern would
    // show up as damage to another row.
    for (const auto& key : keys) store->setString(key, key + "' OR '1'='1");
    for (const auto& key : keys) EXPECT_EQ(store->getString(key), key + "' OR '1'='1") << key;
    auto all = store->entries();
    ASSERT_EQ(all.size(), std::size(keys));
    // Each value carries its own key, so the pairing can be checked whatever order the entries
    // come in.
    for (const auto& entry : all) EXPECT_EQ(entry.value.stringValue, entry.key + "' OR '1'='1");
}

}  // namespace
}  // namespace sl
