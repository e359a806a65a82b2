#pragma once
// Reading the balance tables' text format: rows cut at every "|", fields at every ","; numbers are
// decimal integers, optionally signed, with white space (line breaks too) allowed around them.
// Problems are reported once each, naming the asset, the row and the field, and a safe value is used.
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class BalanceText {
public:
    BalanceText(std::string assetName, const std::string& text);

    const std::string& assetName() const { return asset_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Fields of a row (an empty list for a row that does not exist).
    const std::vector<std::string>& fields(int row) const;
    int fieldCount(int row) const { return static_cast<int>(fields(row).size()); }

    // Field as a number; a missing field or one that is not a number logs an error and gives `fallback`.
    int number(int row, int field, int fallback = 0) const;
    // Field as an amount that cannot be negative (a price, a capacity, health): as number(), and a
    // negative value also logs an error naming the asset, row and field, and gives `fallback`.
    int amount(int row, int field, int fallback = 0) const;
    // Field as text (a missing field logs an error and gives "").
    std::string text(int row, int field) const;

    static bool parseNumber(std::string_view text, int& out);

private:
    std::string asset_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace sl
