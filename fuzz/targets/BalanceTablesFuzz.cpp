// The balance tables as the shop reads them: the input is the five assets one after another,
// separated by NUL bytes (missing ones are absent assets).
#include "fuzz/FuzzTargets.h"

#include "engine/core/TextAssets.h"
#include "game/profile/BalanceText.h"
#include "game/profile/DataMng.h"

#include <string>

namespace sl::fuzz {

void balanceTables(const std::uint8_t* data, std::size_t size) {
    static const char* const kNames[] = {"CapacityUpgrade", "DameUpgrade", "MoneyWeapon", "HealthUpgrade", "Solider"};
    TextAssets assets(std::vector<std::filesystem::path>{});
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const char* name : kNames) {
        if (input.data() == nullptr) break;
        const std::size_t end = input.find('\0');
        assets.put(name, std::string(input.substr(0, end)));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }

    DataMng tables;
    tables.Init_LoadData(assets);
    for (const auto& [key, rows] : tables.m_Dic_WeaponUp) {
        for (int level = -1; level <= static_cast<int>(rows.size()) + 1; ++level) (void)tables.Get_Money_Upgrade(key, level);
        require(tables.Find_Gun_Rows(key) != nullptr, "every gun key of the tables finds its rows");
    }
    for (int level = -1; level <= static_cast<int>(tables.m_List_Health_Upgrade.size()) + 1; ++level)
        (void)tables.Get_Money_Health_Upgrade(level);
    for (const auto& [name, soldier] : tables.m_Dic_SoliderBuyData) {
        (void)tables.Get_Money_Solider(name);
        require(tables.Find_Solider(name) != nullptr, "every soldier of the tables is found by name");
    }

    // The reader on its own: every field of every row read as text and as a number.
    BalanceText table("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    for (int row = -1; row <= table.rowCount(); ++row)
        for (int field = -1; field <= table.fieldCount(row); ++field) {
            (void)table.text(row, field);
            (void)table.number(row, field, 7);
        }
}

}  // namespace sl::fuzz
