/*
 * Cuts a text into a grid of rows and fields once, in the constructor, and answers later lookups
 * by index from that grid. The lookups go through fields(), where a row that does not exist looks
 * like one without fields, so both end in the same missing-field branch. parseNumber() just
 * reports success or failure, number() logs and picks the fallback, and amount() adds the check
 * for negatives on top of it.
 */
#include "game/profile/BalanceText.h"

#include "engine/core/Log.h"

#include <charconv>

namespace sl {
namespace {

// Empty pieces are kept: "a,,b" gives "a", "" and "b", a final separator adds one more empty
// piece, and an empty text gives a single empty piece.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

}  // namespace

BalanceText::BalanceText(std::string assetName, const std::string& text) : asset_(std::move(assetName)) {
    for (const std::string& row : split(text, '|')) rows_.push_back(split(row, ','));
}

const std::vector<std::string>& BalanceText::fields(int row) const {
    static const std::vector<std::string> none;
    if (row < 0 || row >= rowCount()) return none;
    return rows_[static_cast<std::size_t>(row)];
}

bool BalanceText::parseNumber(std::string_view text, int& out) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so "+5" would fail without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses a number with something after it, such as "12a" or "1.5". On failure
    // out keeps its old value.
    if (err != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

int BalanceText::number(int row, int field, int fallback) const {
    const auto& f = fields(row);
    if (field < 0 || field >= static_cast<int>(f.size())) {
        Log::error("text asset '{}' row {} field {}: missing (the row has {} fields); using {}", asset_, row, field,
                   f.size(), fallback);
        return fallback;
    }
    int value = 0;
    if (!parseNumber(f[static_cast<std::size_t>(field)], value)) {
        Log::error("text asset '{}' row {} field {}: '{}' is not a whole number; using {}", asset_, row, field,
                   f[static_cast<std::size_t>(field)], fallback);
        return fallback;
    }
    return value;
}

int BalanceText::amount(int row, int field, int fallback) const {
    const int value = number(row, field, fallback);
    if (value >= 0) return value;
    Log::error("text asset '{}' row {} field {}: {} is negative (it must be at least 0); using {}", asset_, row, field,
               value, fallback);
    return fallback;
}

std::string BalanceText::text(int row, int field) const {
    const auto& f = fields(row);
    if (field < 0 || field >= static_cast<int>(f.size())) {
        Log::error("text asset '{}' row {} field {}: missing", asset_, row, field);
        return {};
    }
    return f[static_cast<std::size_t>(field)];
}

}  // namespace sl
