/*
 * Turns the gun, soldier and star lists of a profile into comma-separated text and back. Each
 * reader splits the text at commas, drops empty pieces and builds a new list; each writer puts
 * commas between entries and none at the end. No state is kept between calls.
 */
#include "game/profile/GameConfig.h"

#include "engine/core/Log.h"
#include "game/profile/WarningBudget.h"

#include <cctype>
#include <charconv>

namespace sl {
namespace {

// Keeps empty pieces, so "a,,b" gives three and a trailing comma gives an empty last one; dropping
// them is left to the readers.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        auto comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n\f\v");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::vector<GameConfig::GunEntry> GameConfig::Read_Gun_List(const std::string& text, const std::string& key) {
    std::vector<GunEntry> guns;
    WarningBudget unreadable;
    for (const std::string& piece : splitAtCommas(text)) {
        if (piece.empty()) continue;
        char last = piece.back();
        // A usable entry is at least two characters, a name and its digit. The cast is needed
        // because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(last)) || piece.size() < 2) {
            if (unreadable.take())
                Log::warn("preference '{}': gun entry '{}' does not end in an upgrade digit; skipped", key, piece);
            continue;
        }
        // "UZI2" becomes "UZI" at level 2; digits before the last one belong to the name.
        guns.emplace_back(piece.substr(0, piece.size() - 1), last - '0');
    }
    unreadable.summarise("preference '" + key + "'", "gun entries without an upgrade digit");
    return guns;
}

// Levels must be 0 to 9, because the reader takes back a single digit.
std::string GameConfig::Write_Gun_List(const std::vector<GunEntry>& guns) {
    std::string out;
    for (std::size_t i = 0; i < guns.size(); ++i) {
        out += guns[i].first;
        out += std::to_string(guns[i].second);
        if (i + 1 < guns.size()) out += ",";
    }
    return out;
}

std::vector<std::string> GameConfig::Read_Solider_List(const std::string& text) {
    std::vector<std::string> soldiers;
    for (std::string& piece : splitAtCommas(text))
        if (!piece.empty()) soldiers.push_back(std::move(piece));
    return soldiers;
}

std::string GameConfig::Write_Solider_List(const std::vector<std::string>& soldiers) {
    std::string out;
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        if (i) out += ",";
        out += soldiers[i];
    }
    return out;
}

std::vector<int> GameConfig::Read_Star_List(const std::string& text, const std::string& key) {
    std::vector<int> stars;
    for (const std::string& raw : splitAtCommas(text)) {
        std::string piece = trim(raw);
        if (piece.empty()) continue;
        int value = 0;
        // from_chars does not accept a leading plus sign, so it is stepped over here.
        const char* begin = piece.data() + (piece[0] == '+' ? 1 : 0);
        auto [end, err] = std::from_chars(begin, piece.data() + piece.size(), value);
        // The whole piece must be consumed: "2x" stops early and is skipped, as is a number too
        // large for int.
        if (err != std::errc{} || end != piece.data() + piece.size()) {
            Log::warn("preference '{}': star entry '{}' is not a whole number; skipped", key, piece);
            continue;
        }
        stars.push_back(value);
    }
    return stars;
}

std::string GameConfig::Write_Star_List(const std::vector<int>& stars) {
    std::string out;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(stars[i]);
    }
    return out;
}

}  // namespace sl
