// The two keyboard layouts and the settings file that picks one and overrides its entries.
#include "PlayerFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace sl;
using sl::testing::PlayerTest;

namespace {

// Checks the two built-in key layouts, the loading of a JSON settings file over them, and a
// soldier driven with the WASD one. The loading test rewrites one temporary file several times,
// loads it after each change, and reads the resulting bindings and the logged problems. Broken
// input is expected to leave usable defaults behind, with a message that names the place.
bool logged(std::string_view text) {
    for (const std::string& line : Log::recentProblems())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Flattens both sides of the axes and the button lists into one list; a control bound twice
// appears twice.
std::vector<std::string> controlsOf(const InputBindings& b) {
    std::vector<std::string> all;
    for (const auto& [name, axis] : b.axes) {
        all.insert(all.end(), axis.positive.begin(), axis.positive.end());
        all.insert(all.end(), axis.negative.begin(), axis.negative.end());
    }
    for (const auto& [name, controls] : b.buttons) all.insert(all.end(), controls.begin(), controls.end());
    return all;
}

}  // namespace

TEST(PlayerBindings, EachLayoutKeepsTheCharactersOwnKeysOffTheWalkingKeys) {
    struct Case {
        KeyboardLayout layout;
        const char* forward;
        std::vector<std::string> jumpKey, fireKey;
    };
    // WASD takes S and A for walking, so its jump and fire keys are empty lists. The entries must
    // still exist, since at() throws on a missing name.
    const Case cases[] = {{KeyboardLayout::Arrows, "up", {"s"}, {"a"}}, {KeyboardLayout::Wasd, "w", {}, {}}};
    for (const Case& c : cases) {
        const InputBindings b = defaultBindings(c.layout);
        EXPECT_EQ(b.axes.at("Vertical").positive.front(), c.forward);
        EXPECT_EQ(b.buttons.at(std::string(kJumpKey)), c.jumpKey);
        EXPECT_EQ(b.buttons.at(std::string(kFireKey)), c.fireKey);
        EXPECT_EQ(b.buttons.at(std::string(kTauntKey)), std::vector<std::string>{"t"});
        for (const std::string& control : controlsOf(b)) EXPECT_TRUE(isValidControlName(control)) << control;
        // Compares both directions of each walking axis with each of the character's own keys. An
        // empty own-key list adds no comparisons, so under WASD the taunt key is the one compared.
        for (const char* walking : {"Horizontal", "Vertical", "CoverLeft", "CoverRight"})
            for (const auto* side : {&b.axes.at(walking).positive, &b.axes.at(walking).negative})
                for (const std::string& key : *side)
                    for (std::string_view own : {kJumpKey, kFireKey, kTauntKey})
                        for (const std::string& ownKey : b.buttons.at(std::string(own)))
                            EXPECT_NE(key, ownKey) << walking << " and " << own;
        EXPECT_EQ(b.buttons.at("Fire1").front(), "mouse 0") << "left click fires";
        EXPECT_EQ(b.buttons.at("Fire2").back(), "gamepad left trigger") << "the left trigger aims";
    }
}

TEST(PlayerBindings, TheSettingsFilePicksTheLayoutAndABadEntryIsLoggedWithFileEntryAndField) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("stormline_bindings_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "bindings.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded. Opening it again later truncates the old text.
    std::ofstream(file) << R"({"layout": "wasd", "buttons": {"Jump": ["space", "spcae"], "TakeCover": ["x"]}})";
    Log::resetCounters();
    InputBindings b = loadPlayerBindings(file);
    EXPECT_EQ(b.axes.at("Horizontal").positive.front(), "d");
    EXPECT_EQ(b.buttons.at("TakeCover"), std::vector<std::string>{"x"});
    // The misspelt second name discards the whole Jump list, not just itself: keeping the good
    // part would give space alone, without the gamepad button.
    EXPECT_EQ(b.buttons.at("Jump"), (std::vector<std::string>{"space", "gamepad a"})) << "a bad entry keeps its default";
    EXPECT_TRUE(logged("bindings.json: buttons.Jump[1]: unknown control 'spcae'"));

    std::ofstream(file) << R"({"layout": "dvorak"})";
    Log::resetCounters();
    b = loadPlayerBindings(file);
    EXPECT_EQ(b.axes.at("Horizontal").positive.front(), "right") << "an unknown layout falls back to the arrows";
    EXPECT_TRUE(logged("bindings.json: layout: unknown layout 'dvorak'"));

    std::ofstream(file) << "{ not json";
    // Starts the error count afresh, so the single error expected below belongs to this load.
    Log::resetCounters();
    b = loadPlayerBindings(file);
    // S as the jump key shows the arrows layout is in use, as WASD leaves that list empty.
    EXPECT_EQ(b.buttons.at(std::string(kJumpKey)), std::vector<std::string>{"s"});
    EXPECT_EQ(Log::errorCount(), 1u);

    // A file that does not exist gives the arrows layout as well.
    EXPECT_EQ(loadPlayerBindings(dir / "none.json").axes.at("Vertical").positive.front(), "up");
    std::filesystem::remove_all(dir);
}

TEST_F(PlayerTest, WithWalkingOnWasdTheKeySWalksBackAndDoesNotJump) {
    input->setBindings(defaultBindings(KeyboardLayout::Wasd));
    key("s", true);
    step();
    EXPECT_FLOAT_EQ(states().Speed, -1.0f);
    // Gravity keeps this below zero on the ground, while a jump makes it positive, so the sign
    // tells the two apart.
    EXPECT_LT(states().verticalVelocity, 0.0f) << "no jump";
    key("s", false);
    key("a", true);
    step();
    EXPECT_FALSE(states().Firing) << "A walks left, it does not fire";
    EXPECT_FLOAT_EQ(states().Direction, -1.0f);
    key("a", false);
    // Space still jumps because it is bound to the Jump button, apart from the jump key that WASD
    // leaves empty.
    key("space", true);
    step();
    EXPECT_GT(states().verticalVelocity, 0.0f) << "Space jumps";
}
