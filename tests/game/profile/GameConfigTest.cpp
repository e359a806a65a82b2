/*
 * Checks the text encodings in which the profile keeps its guns, soldiers and stars. The read and
 * write functions are called directly with literal texts, without an engine or a store. Where bad
 * pieces matter, the warnings of the shared log are reset before a read and counted after it.
 */
#include "ProfileFixture.h"

using namespace sl;
using sl::testing::ProfileTest;

using GameConfigTest = ProfileTest;

// The last character of a piece is the level and the rest is the name.
TEST_F(GameConfigTest, GunListEncoding) {
    using Guns = std::vector<GameConfig::GunEntry>;
    struct Case { const char* text; Guns guns; int warnings; };
    // Empty pieces are passed over without a warning, wherever the extra commas stand. A piece
    // that lacks its digit or its name is dropped with one warning, and its neighbours are still
    // read.
    const Case cases[] = {
        {"Pistol0,UZI2", {{"Pistol", 0}, {"UZI", 2}}, 0},
        {"Pistol0,UZI2,", {{"Pistol", 0}, {"UZI", 2}}, 0},
        {",,Pistol0,,UZI2", {{"Pistol", 0}, {"UZI", 2}}, 0},
        {"M44", {{"M4", 4}}, 0},  // a name ending in a digit keeps it
        {"", {}, 0},
        {"Pistol0,Rifle,UZI1", {{"Pistol", 0}, {"UZI", 1}}, 1},  // no level digit
        {"7,UZI1", {{"UZI", 1}}, 1},                          // no name
    };
    for (const auto& c : cases) {
        Log::resetCounters();
        EXPECT_EQ(GameConfig::Read_Gun_List(c.text, "Gun"), c.guns) << c.text;
        EXPECT_EQ(Log::warningCount(), static_cast<std::size_t>(c.warnings)) << c.text;
    }
    EXPECT_EQ(GameConfig::Write_Gun_List({{"Pistol", 0}, {"UZI", 4}}), "Pistol0,UZI4");
    EXPECT_EQ(GameConfig::Write_Gun_List({{"UZI", 3}}), "UZI3");
    EXPECT_EQ(GameConfig::Write_Gun_List({}), "");
    // The written text is `M44,UZI0`, so the round trip also covers a name that ends in a digit.
    EXPECT_EQ(GameConfig::Read_Gun_List(GameConfig::Write_Gun_List({{"M4", 4}, {"UZI", 0}}), "Gun"),
              (Guns{{"M4", 4}, {"UZI", 0}}));
}

TEST_F(GameConfigTest, SoldierAndStarListEncodings) {
    EXPECT_EQ(GameConfig::Read_Solider_List("Sol_1,Sol_3"), (std::vector<std::string>{"Sol_1", "Sol_3"}));
    EXPECT_TRUE(GameConfig::Read_Solider_List(",,,").empty());
    EXPECT_EQ(GameConfig::Write_Solider_List({"Sol_1", "Sol_3"}), "Sol_1,Sol_3");

    struct Case { const char* text; std::vector<int> stars; int warnings; };
    // Spaces around a number and blank pieces are accepted silently. `x` and `1.5` are not whole
    // numbers, so each is left out with a warning.
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}, 0},
        {" 1 , 2,3 ", {1, 2, 3}, 0},
        {"1,   ,2", {1, 2}, 0},
        {"1,2,", {1, 2}, 0},
        {"", {}, 0},
        {"1,x,3", {1, 3}, 1},
        {"2,1.5", {2}, 1},
    };
    for (const auto& c : cases) {
        Log::resetCounters();
        EXPECT_EQ(GameConfig::Read_Star_List(c.text, "Star_Cotain_Desert"), c.stars) << c.text;
        EXPECT_EQ(Log::warningCount(), static_cast<std::size_t>(c.warnings)) << c.text;
    }
    EXPECT_EQ(GameConfig::Write_Star_List({1, 2}), "1,2");
    EXPECT_EQ(GameConfig::Write_Star_List({}), "");
}
