// Where the game's files go, and creating those directories without ever crashing.
#include "engine/platform/DataDirs.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include "engine/core/PrivateDirectory.h"

#include <sys/stat.h>

#include <map>

namespace sl {
namespace {
namespace fs = std::filesystem;

using Environment = std::map<std::string, std::string>;

// The returned function holds its own copy of the map, so a temporary map can be passed in. A name
// that is not in the map gives nullopt, while one set to "" gives an empty string; the resolver
// sees the two as different inputs, as with a real environment.
EnvironmentLookup lookupIn(const Environment& env) {
    return [env](std::string_view name) -> std::optional<std::string> {
        auto it = env.find(std::string(name));
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

struct DirsCase {
    const char* name;
    Environment env;
    // Empty when no directory is given on the command line.
    const char* flag;
    DataDirs expected;  // problem left empty: only whether one is reported is compared
    bool problem;
};

// Together the cases fix the order for the data directory: the flag first, then
// STORMLINE_DATA_DIR, then XDG_DATA_HOME, then the default under HOME. The first two are used
// exactly as given, while "/stormline" is added to an XDG base. The flag and STORMLINE_DATA_DIR
// affect the data directory alone, so without HOME a flag fills that one path and a problem is
// still reported for the others.
const DirsCase kDirsCases[] = {
    {"DefaultsUnderHome",
     {{"HOME", "/home/ada"}},
     "",
     {"/home/ada/.local/share/stormline", "/home/ada/.config/stormline", "/home/ada/.local/state/stormline",
      "/home/ada/.cache/stormline", ""},
     false},
    {"XdgVariables",
     {{"HOME", "/home/ada"},
      {"XDG_DATA_HOME", "/d"},
      {"XDG_CONFIG_HOME", "/c"},
      {"XDG_STATE_HOME", "/s"},
      {"XDG_CACHE_HOME", "/k"}},
     "",
     {"/d/stormline", "/c/stormline", "/s/stormline", "/k/stormline", ""},
     false},
    {"EmptyAndRelativeXdgAreIgnored",
     {{"HOME", "/home/ada"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", "relative/conf"}},
     "",
     {"/home/ada/.local/share/stormline", "/home/ada/.config/stormline", "/home/ada/.local/state/stormline",
      "/home/ada/.cache/stormline", ""},
     false},
    {"EnvironmentChoosesTheDataDir",
     {{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/d"}, {"STORMLINE_DATA_DIR", "/srv/profile"}},
     "",
     {"/srv/profile", "/home/ada/.config/stormline", "/home/ada/.local/state/stormline", "/home/ada/.cache/stormline",
      ""},
     false},
    {"FlagWinsOverEnvironment",
     {{"HOME", "/home/ada"}, {"STORMLINE_DATA_DIR", "/srv/profile"}},
     "/tmp/flag-profile",
     {"/tmp/flag-profile", "/home/ada/.config/stormline", "/home/ada/.local/state/stormline",
      "/home/ada/.cache/stormline", ""},
     false},
    {"NoHomeIsReported", {}, "", {"", "", "", "", ""}, true},
    {"NoHomeButAFlag", {}, "/tmp/flag-profile", {"/tmp/flag-profile", "", "", "", ""}, true},
};

class DataDirsResolveTest : public ::testing::TestWithParam<DirsCase> {};

// GoogleTest builds the test names from `name`, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DataDirsResolveTest, ::testing::ValuesIn(kDirsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DataDirsResolveTest, ResolvesEachDirectory) {
    const DirsCase& c = GetParam();
    DataDirs dirs = resolveDataDirs(c.flag, lookupIn(c.env));
    EXPECT_EQ(dirs.data, c.expected.data);
    EXPECT_EQ(dirs.config, c.expected.config);
    EXPECT_EQ(dirs.state, c.expected.state);
    EXPECT_EQ(dirs.cache, c.expected.cache);
    // Only the presence of a problem is compared, so its wording can change freely; the text is
    // printed if the check fails.
    EXPECT_EQ(!dirs.problem.empty(), c.problem) << dirs.problem;
}

TEST(DataDirsTest, ARelativeFlagIsMadeAbsolute) {
    DataDirs dirs = resolveDataDirs("profiles/test", lookupIn({{"HOME", "/home/ada"}}));
    EXPECT_TRUE(dirs.data.is_absolute());
    // The flag is resolved against the working directory, and nothing like "/stormline" is added
    // to it.
    EXPECT_EQ(dirs.data, fs::current_path() / "profiles/test");
}

TEST(DataDirsTest, EnsureDirectoryCreatesNestedDirectories) {
    test::TempDir dir;
    fs::path nested = dir.path() / "share" / "stormline";
    DirectoryStatus status = ensureDirectory(nested);
    EXPECT_TRUE(status.ok) << status.message;
    EXPECT_TRUE(fs::is_directory(nested));
    // The second call finds the directory already there, as on every start of the game after the
    // first.
    EXPECT_TRUE(ensureDirectory(nested).ok) << "an existing directory is fine";
}

TEST(DataDirsTest, EnsureDirectoryReportsWhatCannotBeCreated) {
    test::TempDir dir;
    fs::path file = dir.path() / "notes.txt";
    test::writeFile(file, "a file where a directory was wanted");
    // Covers a file as the direct parent, a file further up the path, a file at the path itself
    // and an empty path. `mentions` is a piece of text the message has to contain.
    struct Case {
        fs::path path;
        std::string mentions;
    } cases[] = {
        {file / "stormline", file.string()},
        {file / "deeper" / "stormline", file.string()},
        {file, file.string()},
        {"", "no directory"},
    };
    for (const auto& c : cases) {
        DirectoryStatus status = ensureDirectory(c.path);
        EXPECT_FALSE(status.ok) << c.path;
        EXPECT_NE(status.message.find(c.mentions), std::string::npos) << status.message;
    }
    // The failed attempts must not have removed, replaced or emptied the file that stood in the
    // way.
    EXPECT_EQ(test::readFile(file), "a file where a directory was wanted");
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// Under any umask, the directories the game makes are its owner's alone; existing ones keep theirs.
TEST(DataDirsTest, CreatedDirectoriesAreOwnerOnlyWhateverTheUmask) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "shared");
    // Set explicitly, because the mode given by create_directory depends on the umask the tests
    // are run under.
    std::filesystem::permissions(dir.path() / "shared", std::filesystem::perms(0755));
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        // The umask belongs to the whole process. It is changed only around the two creating calls
        // and put back before the first ASSERT, since a failing ASSERT leaves the function and
        // would pass the changed mask on to later tests.
        const mode_t previous = ::umask(mask);
        // The mask is written in decimal, so 022 gives "profile-18" and 077 gives "profile-63".
        // Each round therefore creates new directories instead of finding those of the round
        // before.
        const auto target = dir.path() / "shared" / ("profile-" + std::to_string(mask)) / "stormline";
        DirectoryStatus status = ensureDirectory(target);
        std::error_code ec;
        std::filesystem::path logDir = dir.path() / ("state-" + std::to_string(mask)) / "stormline";
        const bool logged = createPrivateDirectories(logDir, ec);
        ::umask(previous);
        ASSERT_TRUE(status.ok) << status.message;
        ASSERT_TRUE(logged) << ec.message();
        // The parents are checked as well, because they were created by the same calls and an open
        // one would expose the names inside it.
        for (const auto& made : {target, target.parent_path(), logDir, logDir.parent_path()}) {
            const auto perms = std::filesystem::status(made).permissions();
            EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all)
                << made << " under umask " << mask;
        }
    }
    // This directory was there before the calls, so creating others inside it must not tighten its
    // mode.
    EXPECT_EQ(std::filesystem::status(dir.path() / "shared").permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0755));
}

}  // namespace
}  // namespace sl
