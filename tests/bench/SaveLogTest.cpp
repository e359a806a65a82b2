// What the kill harness expects in the store after a kill, read from the lines the store logs.
#include "SaveLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sl::bench {
namespace {

// The process id in the name keeps test processes running side by side out of each other's log.
// The temporary stream closes at the end of its statement, so the text is on disk before the path
// is returned. A second call in one process overwrites the same file, and the caller removes it.
std::filesystem::path writeLog(const std::string& text) {
    auto file = std::filesystem::temp_directory_path() / ("stormline-savelog-" + std::to_string(::getpid()) + ".log");
    std::ofstream(file) << text;
    return file;
}

TEST(SaveLog, AcknowledgedValuesInFlightValuesAndBatches) {
    SaveLog log;
    log.resetTo({{"Money", PreferenceValue::ofInt(10)}});
    const auto file = writeLog(
        "[09:00:00.000] [debug] preference \"Money\" saving int \"250\"\n"
        "[09:00:00.001] [debug] preference \"Money\" saved\n"
        "[09:00:00.002] [info] something else\n"
        "[09:00:00.003] [debug] preference \"Name\" saving string \"two\\nlines \\\"q\\\" \\\\ \\u{e9}\"\n"
        "[09:00:00.004] [debug] preference \"Name\" saved\n"
        "[09:00:00.005] [debug] preference batch of 2 saving\n"
        "[09:00:00.006] [debug] preference \"Money\" saving int \"50\"\n"
        "[09:00:00.007] [debug] preference \"Gun\" saving string \"Pistol1,UZI0\"\n"
        "[09:00:00.008] [debug] preference \"Volume\" saving float \"0.25\"\n");
    // The log holds two "saved" lines, one for Money at 250 and one for Name.
    EXPECT_EQ(log.readRun(file), 2);
    std::filesystem::remove(file);
    const auto& e = log.expected();
    ASSERT_EQ(e.size(), 4u);
    // The acknowledged 250 replaces the 10 given to resetTo. The later 50 has no "saved" line, so
    // it stands beside the 250 as in flight instead of replacing it.
    EXPECT_EQ(*e.at("Money").acknowledged, PreferenceValue::ofInt(250));
    EXPECT_EQ(*e.at("Money").inFlight, PreferenceValue::ofInt(50));
    EXPECT_EQ(*e.at("Name").acknowledged, PreferenceValue::ofString("two\nlines \"q\" \\ \xc3\xa9"));
    EXPECT_FALSE(e.at("Name").inFlight);
    EXPECT_FALSE(e.at("Gun").acknowledged) << "never acknowledged";
    EXPECT_EQ(*e.at("Gun").inFlight, PreferenceValue::ofString("Pistol1,UZI0"));
    EXPECT_EQ(e.at("Money").batch, e.at("Gun").batch);
    EXPECT_NE(e.at("Gun").batch, 0);
    EXPECT_EQ(e.at("Volume").batch, 0) << "the batch had two keys; the third save is a single one";
    EXPECT_EQ(*e.at("Volume").inFlight, PreferenceValue::ofFloat(0.25f));
}

TEST(SaveLog, UnescapesWhatTheLogQuoted) {
    struct Case { const char* quoted; const char* plain; };
    // The last three cases cover a byte escape, a code point that becomes three UTF-8 bytes
    // (U+263A is E2 98 BA), and an escaped backslash, which must come out as one.
    for (const Case c : {Case{"plain", "plain"}, Case{"a\\\"b", "a\"b"}, Case{"tab\\there", "tab\there"},
                         Case{"\\x01", "\x01"}, Case{"\\u{263a}", "\xe2\x98\xba"}, Case{"back\\\\slash", "back\\slash"}})
        EXPECT_EQ(unescapeQuoted(c.quoted), c.plain) << c.quoted;
}

}  // namespace
}  // namespace sl::bench
