/*
 * Fills the gun, health and soldier tables from five text assets and answers price and row lookups
 * from them. The three loaders do not depend on each other, and each leaves its table empty when
 * its leading asset is missing. For guns, CapacityUpgrade decides which guns and levels exist, and
 * the damage and price assets are matched to it by row and field position. The price lookups scan
 * the tables and give 0 when nothing matches.
 */
#include "game/profile/DataMng.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "game/profile/BalanceText.h"

#include <optional>

namespace sl {
namespace {

// A missing asset and an empty one parse to the same table, one row with one empty field; present
// tells them apart.
struct Asset {
    BalanceText table;
    bool present;
};

Asset loadAsset(TextAssets& assets, const char* name) {
    std::optional<std::string> text = assets.load(name);  // a missing asset is logged by the loader
    return {BalanceText(name, text.value_or("")), text.has_value()};
}

// A row of `other` that is shorter than the key row is reported once; missing values read as 0, and
// so do negative ones (every value of these tables is an amount).
int valueAt(const Asset& other, int row, int field, int needed, const std::string& keyAsset) {
    // The loader has already logged the missing asset, so its cells read as 0 without a message
    // for each.
    if (!other.present) return 0;
    if (field >= other.table.fieldCount(row)) {
        // Only the field just past the end logs: with 4 fields where 6 are needed, field 4 reports
        // and field 5 stays silent.
        if (field == other.table.fieldCount(row))
            Log::error("text asset '{}' row {}: has {} fields, fewer than the {} of '{}' row {}; missing values use 0",
                       other.table.assetName(), row, other.table.fieldCount(row), needed, keyAsset, row);
        return 0;
    }
    return other.table.amount(row, field, 0);
}

}  // namespace

void DataMng::Init_LoadData() {
    TextAssets* assets = engine().service<TextAssets>();
    if (!assets) {
        Log::error("balance tables: no text assets are available; every table stays empty");
        return;
    }
    Init_LoadData(*assets);
}

// The loaders add to the tables without clearing them, so this is meant to run once; a second run
// would append the health levels again.
void DataMng::Init_LoadData(TextAssets& assets) {
    loadGuns(assets);
    loadHealth(assets);
    loadSoldiers(assets);
}

void DataMng::loadGuns(TextAssets& assets) {
    Asset damage = loadAsset(assets, "DameUpgrade");
    Asset capacity = loadAsset(assets, "CapacityUpgrade");
    Asset money = loadAsset(assets, "MoneyWeapon");
    if (!capacity.present) return;
    // Row 0 is skipped. In the others field 0 is the key and field j belongs to level j, so
    // "Gun,10,12" gives level 1 a capacity of 10 and level 2 one of 12. The keys in the damage and
    // price rows are not compared, so the three assets must list the guns in the same order.
    for (int i = 1; i < capacity.table.rowCount(); ++i) {
        const int fieldCount = capacity.table.fieldCount(i);
        std::string key = capacity.table.text(i, 0);
        if (m_Dic_WeaponUp.contains(key)) {
            Log::error("text asset 'CapacityUpgrade' row {} field 0: gun key '{}' is repeated; the row is skipped", i, key);
            continue;
        }
        std::vector<Weapon> rows;
        for (int j = 1; j < fieldCount; ++j) {
            Weapon w;
            w.m_Number_Level = j;
            w.m_Capacity = capacity.table.amount(i, j, 0);
            w.m_Dame = valueAt(damage, i, j, fieldCount, "CapacityUpgrade");
            w.m_Money = valueAt(money, i, j, fieldCount, "CapacityUpgrade");
            rows.push_back(w);
        }
        m_Dic_WeaponUp.add(std::move(key), std::move(rows));
    }
}

void DataMng::loadHealth(TextAssets& assets) {
    Asset health = loadAsset(assets, "HealthUpgrade");
    if (!health.present) return;
    // This table runs sideways: row 0 holds the levels, row 1 the health and row 2 the prices, and
    // each column from 1 on makes one entry.
    const int columns = health.table.fieldCount(0);
    // Short rows are reported here once, which lets the loop below put in 0 without a message per
    // column.
    for (int row = 1; row <= 2; ++row)
        if (health.table.fieldCount(row) < columns)
            Log::error("text asset 'HealthUpgrade' row {}: has {} fields, fewer than the {} of row 0; missing values use 0",
                       row, health.table.fieldCount(row), columns);
    for (int j = 1; j < columns; ++j) {
        HealthUpgrade h;
        // The level is the number written in row 0, not the column index, and
        // Get_Money_Health_Upgrade() matches against it.
        h.m_Number_Level = health.table.number(0, j, 0);
        h.m_Number_Health = j < health.table.fieldCount(1) ? health.table.amount(1, j, 0) : 0;
        h.m_Money = j < health.table.fieldCount(2) ? health.table.amount(2, j, 0) : 0;
        m_List_Health_Upgrade.push_back(h);
    }
}

void DataMng::loadSoldiers(TextAssets& assets) {
    Asset soldiers = loadAsset(assets, "Solider");
    if (!soldiers.present) return;
    for (int i = 1; i < soldiers.table.rowCount(); ++i) {
        const int count = soldiers.table.fieldCount(i);
        if (count < 2) continue;  // an empty last row after a final "|"
        SoliderData s;
        s.m_name = soldiers.table.text(i, 0);
        s.m_money = soldiers.table.amount(i, 1, 0);
        // These stay when the row is short: "A,500" gives a price of 500, health 100 and shield 0.
        // A health field that is malformed or negative also ends as 100.
        s.m_health = 100;
        s.m_shield = 0;
        if (count < 4)
            Log::error("text asset 'Solider' row {}: has {} fields, needs 4 (name, price, health, shield); "
                       "missing health uses 100 and missing shield 0", i, count);
        if (count > 2) s.m_health = soldiers.table.amount(i, 2, 100);
        if (count > 3) s.m_shield = soldiers.table.amount(i, 3, 0);
        if (!m_Dic_SoliderBuyData.add(s.m_name, s))
            Log::error("text asset 'Solider' row {} field 0: soldier '{}' is repeated; the row is skipped", i, s.m_name);
    }
}

// A part of a key is enough, so table order decides when several keys contain the name. An empty
// name is contained in every key and gives the first.
std::string DataMng::Resolve_Gun_Key(const std::string& nameGun) const {
    for (const auto& [key, rows] : m_Dic_WeaponUp)
        if (key.find(nameGun) != std::string::npos) return key;
    return nameGun;
}

const std::vector<Weapon>* DataMng::Find_Gun_Rows(const std::string& nameGun) const {
    return m_Dic_WeaponUp.find(Resolve_Gun_Key(nameGun));
}

// 0 can mean an unknown gun, an unknown level or a price that really is 0; Find_Gun_Rows() tells
// the first case apart.
int DataMng::Get_Money_Upgrade(const std::string& keyGun, int levelUp) const {
    if (const auto* rows = Find_Gun_Rows(keyGun))
        for (const Weapon& w : *rows)
            if (w.m_Number_Level == levelUp) return w.m_Money;
    return 0;
}

int DataMng::Get_Money_Health_Upgrade(int levelHealth) const {
    for (const HealthUpgrade& h : m_List_Health_Upgrade)
        if (h.m_Number_Level == levelHealth) return h.m_Money;
    return 0;
}

int DataMng::Get_Money_Solider(const std::string& keys) const {
    const SoliderData* row = Find_Solider(keys);
    return row ? row->m_money : 0;
}

const SoliderData* DataMng::Find_Solider(const std::string& name) const {
    for (const auto& [key, data] : m_Dic_SoliderBuyData)
        if (key.find(name) != std::string::npos) return &data;
    return nullptr;
}

}  // namespace sl
