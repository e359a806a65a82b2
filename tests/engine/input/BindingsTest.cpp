/*
 * Tests the default control bindings and the loader that lays a JSON file over them. The loader
 * changes the InputBindings it is given, returns what it found, parsed and applied, and reports
 * trouble through Log. Most tests therefore reset the log counters, load a file from a TempDir,
 * and compare the bindings with fresh defaults. One test passes the merged bindings to an InputRig
 * to show that they drive live input.
 */
#include "InputTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace sl;
using sl::testing::InputRig;

namespace {

// True only if a single recent log line contains all the parts; parts spread over several lines do
// not count, and an empty log never matches.
bool anyProblemMentions(std::initializer_list<std::string> parts) {
    for (const std::string& line : Log::recentProblems()) {
        bool all = true;
        for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Owns one directory for a test and removes it with its contents on destruction. The process id in
// the name keeps test processes running side by side apart, and the counter separates instances
// within one process.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("stormline-bindings-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code, remove_all reports file system errors there instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller reads it through the returned path.
        std::ofstream(path_ / name) << text;
        return path_ / name;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace

TEST(Bindings, EveryInputTheGameReadsHasAValidDefault) {
    const InputBindings b = defaultBindings();
    for (const char* axis : {"Horizontal", "Vertical", "CoverRight", "CoverLeft"}) {
        SCOPED_TRACE(axis);
        // Stops the test on a missing name, since at() below would throw.
        ASSERT_TRUE(b.axes.contains(axis));
        const AxisBinding& a = b.axes.at(axis);
        // One bound side is enough; the check fails only when both are empty.
        EXPECT_FALSE(a.positive.empty() && a.negative.empty());
        for (const auto& c : a.positive) EXPECT_TRUE(isValidControlName(c)) << c;
        for (const auto& c : a.negative) EXPECT_TRUE(isValidControlName(c)) << c;
    }
    for (const char* button :
         {"Fire1", "Jump", "Sprint", "NextWeapon", "TakeCover", "Reload", "Fire4", "Fire2", "Climb", "Interact"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(b.buttons.contains(button));
        EXPECT_FALSE(b.buttons.at(button).empty());
        for (const auto& c : b.buttons.at(button)) EXPECT_TRUE(isValidControlName(c)) << c;
    }
}

TEST(Bindings, DefaultsStayOffTheKeysTheCharacterReadsDirectly) {
    // Fire on A, jump on S and taunt on T are the character's own keys; nothing else uses them.
    const InputBindings b = defaultBindings();
    for (const auto& [name, controls] : b.buttons) {
        // These entries are the ones allowed to use the reserved keys, so they are exempt.
        if (name == kJumpKey || name == kFireKey || name == kTauntKey) continue;
        for (const auto& c : controls) EXPECT_TRUE(c != "a" && c != "s" && c != "t") << name << " uses " << c;
    }
    for (const auto& [name, axis] : b.axes) {
        for (const auto& c : axis.positive) EXPECT_TRUE(c != "a" && c != "s" && c != "t") << name << " uses " << c;
        for (const auto& c : axis.negative) EXPECT_TRUE(c != "a" && c != "s" && c != "t") << name << " uses " << c;
    }
}

TEST(Bindings, AFileReplacesTheEntriesItNamesAndKeepsTheRest) {
    TempDir dir;
    // Three entries: one axis and two buttons. "Wave" gives a bare string instead of a list, which
    // must load as a single control.
    const auto file = dir.write("bindings.json", R"({
        "axes":    { "Horizontal": { "positive": ["d"], "negative": ["gamepad left x-"] } },
        "buttons": { "Jump": ["j", "mouse 2"], "Wave": "g" }
    })");
    InputBindings b = defaultBindings();
    Log::resetCounters();
    const BindingsLoadResult r = loadBindingsOverrides(file, b);
    EXPECT_TRUE(r.fileFound);
    EXPECT_TRUE(r.parsed);
    EXPECT_EQ(r.entriesApplied, 3);
    EXPECT_EQ(r.entriesRejected, 0);
    EXPECT_EQ(Log::errorCount(), 0u);

    // Holding d, space, g and r in the same frame tells replaced, added and untouched entries
    // apart.
    InputRig rig(b);
    rig.input.injectKey("d", true);
    rig.input.injectKey("space", true);
    rig.input.injectKey("g", true);
    rig.input.injectKey("r", true);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), 1.0f);
    EXPECT_FALSE(rig.input.buttonHeld("Jump")) << "the file's Jump replaces the default one";
    EXPECT_TRUE(rig.input.buttonHeld("Wave")) << "new names are added";
    EXPECT_TRUE(rig.input.buttonHeld("Reload")) << "entries the file leaves out keep their defaults";
    // The second control in the file's list has to work as well; Jump was idle until now, so this
    // gives a press edge.
    rig.input.injectMouseButton(2, true);
    rig.frame();
    EXPECT_TRUE(rig.input.buttonPressed("Jump"));
}

TEST(Bindings, AMalformedEntryIsReportedWithItsFieldAndKeepsItsDefault) {
    struct Case {
        const char* json;
        std::initializer_list<std::string> reported;  // every part appears in one log line
    };
    // The misspelt names are the faults under test; correcting one would make its entry valid.
    // Indices in the reported fields count from 0, so the 7 after "space" is Jump[1].
    const Case cases[] = {
        {R"({"buttons": {"Jump": ["spcae"]}})", {"buttons.Jump[0]", "spcae"}},
        {R"({"buttons": {"Jump": ["space", 7]}})", {"buttons.Jump[1]", "number"}},
        {R"({"buttons": {"Jump": {"positive": ["space"]}}})", {"buttons.Jump", "list"}},
        {R"({"axes": {"Horizontal": ["left", "right"]}})", {"axes.Horizontal", "object"}},
        {R"({"axes": {"Horizontal": {"postive": ["d"]}}})", {"axes.Horizontal", "postive"}},
        {R"({"axes": {"Horizontal": {"positive": ["gamepad left z"]}}})",
         {"axes.Horizontal.positive[0]", "gamepad left z"}},
        {R"({"buttons": []})", {"buttons", "object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TempDir dir;
        const auto file = dir.write("bindings.json", c.json);
        InputBindings b = defaultBindings();
        Log::resetCounters();
        loadBindingsOverrides(file, b);
        EXPECT_GE(Log::errorCount(), 1u);
        std::initializer_list<std::string> parts = c.reported;
        // The path is known only at run time, and an initializer_list cannot grow, so the parts
        // are copied to a vector and the search of anyProblemMentions is repeated here.
        std::vector<std::string> withFile(parts);
        withFile.push_back(file.string());
        bool found = false;
        for (const std::string& line : Log::recentProblems()) {
            bool all = true;
            for (const std::string& p : withFile) all = all && line.find(p) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << "no log line names the file, the entry and the field";
        // This covers the partly good list ["space", 7] too: the valid first item must not be
        // applied alone, because one bad item rejects the entry.
        EXPECT_EQ(b.buttons.at("Jump"), defaultBindings().buttons.at("Jump"));
        EXPECT_EQ(b.axes.at("Horizontal").positive, defaultBindings().axes.at("Horizontal").positive);
    }
}

TEST(Bindings, TextThatIsNotJsonKeepsEveryDefault) {
    TempDir dir;
    // The last closing brace is missing. The Jump entry is complete by itself, yet nothing may be
    // taken from a text that does not parse as a whole.
    const auto file = dir.write("bindings.json", R"({"buttons": {"Jump": ["j"]})");
    InputBindings b = defaultBindings();
    Log::resetCounters();
    const BindingsLoadResult r = loadBindingsOverrides(file, b);
    EXPECT_TRUE(r.fileFound);
    EXPECT_FALSE(r.parsed);
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_TRUE(anyProblemMentions({file.string(), "JSON"}));
    EXPECT_EQ(b.buttons.at("Jump"), defaultBindings().buttons.at("Jump"));
}

TEST(Bindings, NumbersOutOfRangeAndSpecialFilesKeepEveryDefault) {
    TempDir dir;
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "directory.json");
    // Reading /dev/zero never reaches an end. The path is a symbolic link, so the loader has to
    // judge the target and not the link.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.json");
    // 1e999 lies far beyond the largest double, about 1.8e308. Such a number must fail the parse
    // rather than turn into infinity. The second part of each pair is text that the log line has
    // to contain.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir.write("huge.json", R"({"axes":{"Horizontal":1e999}})"), "not valid JSON"},
        {dir.write("tiny.json", R"({"buttons":{"Fire":[-1e999]}})"), "not valid JSON"},
        {dir.path() / "fifo.json", "FIFO"},
        {dir.path() / "directory.json", "directory"},
        {dir.path() / "zero.json", "device"},
    };
    for (const auto& [file, fragment] : cases) {
        InputBindings bindings = defaultBindings();
        // Copied before the call because the loader works on bindings in place.
        const InputBindings before = bindings;
        Log::resetCounters();
        BindingsLoadResult result = loadBindingsOverrides(file, bindings);
        EXPECT_EQ(result.entriesApplied, 0) << file;
        EXPECT_EQ(bindings.axes.at("Horizontal").positive, before.axes.at("Horizontal").positive) << file;
        EXPECT_EQ(bindings.buttons, before.buttons) << file;
        EXPECT_TRUE(anyProblemMentions({file.string(), fragment})) << file;
    }
}

TEST(Bindings, AMissingFileIsNoError) {
    TempDir dir;
    InputBindings b = defaultBindings();
    Log::resetCounters();
    // The directory exists and only the file is absent, which must pass without even a warning.
    const BindingsLoadResult r = loadBindingsOverrides(dir.path() / "bindings.json", b);
    EXPECT_FALSE(r.fileFound);
    EXPECT_EQ(Log::errorCount(), 0u);
    EXPECT_EQ(Log::warningCount(), 0u);
    EXPECT_EQ(b.buttons.size(), defaultBindings().buttons.size());
}

TEST(Bindings, ControlNamesParseOnlyWhenWellFormed) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {{"space", true},           {"left shift", true},      {"mouse 0", true},
                 {"mouse 2", true},         {"mouse 3", false},        {"gamepad a", true},
                 {"gamepad dpad up", true}, {"gamepad left x+", true}, {"gamepad left trigger", true},
                 {"gamepad z", false},      {"Space", false},          {"", false}};
    // Names are case sensitive: "space" is valid and "Space" is not. Mouse button 2 is accepted,
    // while 3 is already out of range.
    for (const auto& c : cases) EXPECT_EQ(isValidControlName(c.name), c.valid) << '"' << c.name << '"';
}
