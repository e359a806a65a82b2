// docs/BALANCE.md against the numbers the game plays with: the balance tables in assets/text and the
// shop's purchase prices. Every gun and soldier row of the page must match, and every gun and soldier
// of the tables must have a row.
#include "game/profile/GameCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/TextAssets.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/DataMng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace sl;

namespace {

const std::filesystem::path kSource = STORMLINE_SOURCE_DIR;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trim(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// The rows of the first table under the heading `heading`, by the text of their first cell; the
// header and separator rows are left out.
std::map<std::string, std::vector<std::string>> tableUnder(const std::string& page, const std::string& heading) {
    std::map<std::string, std::vector<std::string>> rows;
    const auto at = page.find("\n" + heading + "\n");
    if (at == std::string::npos) return rows;
    std::istringstream lines(page.substr(at + heading.size() + 2));
    std::string line;
    int tableLines = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) break;
        if (line.rfind("|", 0) != 0) {
            if (tableLines > 0) break;
            continue;
        }
        if (++tableLines <= 2) continue;  // header, separator
        std::vector<std::string> cells;
        std::stringstream cellsText(line.substr(1));
        std::string cell;
        while (std::getline(cellsText, cell, '|')) cells.push_back(trim(cell));
        if (!cells.empty()) rows[cells[0]] = cells;
    }
    return rows;
}

// "1,900" -> 1900; "owned" -> 0; anything else that is not a number -> -1.
int number(const std::string& cell) {
    if (cell == "owned") return 0;
    std::string digits;
    for (char c : cell)
        if (c != ',') digits += c;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

// "20 → 38"
std::pair<int, int> range(const std::string& cell) {
    const auto arrow = cell.find("→");
    if (arrow == std::string::npos) return {-1, -1};
    return {number(trim(cell.substr(0, arrow))), number(trim(cell.substr(arrow + std::string("→").size())))};
}

// First plays of levels 1, 2, 3 ... pay (5 + n) enemies x 10 coins each (the page's coin table):
// how many it takes to have `price` coins; "—" for what is owned from the start.
std::string winsToBuy(int price) {
    if (price <= 0) return "—";
    int coins = 0, wins = 0;
    while (coins < price) coins += (5 + ++wins) * 10;
    return std::to_string(wins);
}

class BalanceDocTest : public ::testing::Test {
protected:
    Engine engine;
    TextAssets assets{{kSource / "assets"}};
    DataMng& tables = engine.createObject("tables").addComponent<DataMng>();
    std::string page = readFile(kSource / "docs" / "BALANCE.md");

    void SetUp() override {
        tables.Init_LoadData(assets);
        ASSERT_FALSE(page.empty());
    }
};

TEST_F(BalanceDocTest, GunTableMatchesTheAssetsAndTheShop) {
    const auto rows = tableUnder(page, "## Guns");
    EXPECT_EQ(rows.size(), tables.m_Dic_WeaponUp.size()) << "one row per gun of the tables";
    for (const auto& [gun, levels] : tables.m_Dic_WeaponUp) {
        SCOPED_TRACE(gun);
        auto row = rows.find(gun);
        ASSERT_NE(row, rows.end()) << "no row for the gun";
        const std::vector<std::string>& cells = row->second;
        ASSERT_EQ(cells.size(), 7u);
        int purchase = -1;
        for (const CatalogGun& shop : GameCatalog::load(assets).guns)
            if (shop.name == gun) purchase = shop.price;
        EXPECT_EQ(number(cells[2]), purchase) << "purchase";
        EXPECT_EQ(range(cells[3]), std::make_pair(levels.front().m_Dame, levels.back().m_Dame)) << "damage";
        EXPECT_EQ(range(cells[4]), std::make_pair(levels.front().m_Capacity, levels.back().m_Capacity)) << "capacity";
        int upgrades = 0;  // from level L the upgrade costs table level L + 1's price
        for (int level = 0; level < StartCanvas::kMax_Upgrade && level < static_cast<int>(levels.size()); ++level)
            upgrades += levels[static_cast<std::size_t>(level)].m_Money;
        EXPECT_EQ(number(cells[5]), upgrades) << "upgrades in all";
        EXPECT_EQ(cells[6], winsToBuy(purchase)) << "wins to buy";
    }
}

TEST_F(BalanceDocTest, SoldierTableMatchesTheAssets) {
    const auto rows = tableUnder(page, "## Soldiers");
    EXPECT_EQ(rows.size(), tables.m_Dic_SoliderBuyData.size()) << "one row per soldier of the table";
    for (const auto& [name, soldier] : tables.m_Dic_SoliderBuyData) {
        SCOPED_TRACE(name);
        auto row = rows.find(name);
        ASSERT_NE(row, rows.end()) << "no row for the soldier";
        const std::vector<std::string>& cells = row->second;
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(number(cells[1]), soldier.m_money) << "price";
        EXPECT_EQ(number(cells[2]), soldier.m_health) << "health";
        EXPECT_EQ(number(cells[3]), soldier.m_shield) << "shield";
        EXPECT_EQ(cells[4], winsToBuy(soldier.m_money)) << "wins to buy";
    }
}

TEST_F(BalanceDocTest, HealthUpgradeLineMatchesTheAssets) {
    const std::regex line(R"((\w+) levels of \+(\d+) to \+(\d+) health at ([\d,]+) to ([\d,]+) coins)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, line)) << "the health upgrade line";
    const std::vector<HealthUpgrade>& levels = tables.m_List_Health_Upgrade;
    ASSERT_FALSE(levels.empty());
    const std::vector<std::string> counts = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"};
    ASSERT_LE(levels.size(), counts.size());
    EXPECT_EQ(m[1].str(), counts[levels.size() - 1]);
    EXPECT_EQ(number(m[2].str()), levels.front().m_Number_Health);
    EXPECT_EQ(number(m[3].str()), levels.back().m_Number_Health);
    EXPECT_EQ(number(m[4].str()), levels.front().m_Money);
    EXPECT_EQ(number(m[5].str()), levels.back().m_Money);
}

}  // namespace
