#include "game/profile/GameConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "game/profile/WarningBudget.h"

#include <cctype>
#include <charconv>

namespace sl {
namespace {

PreferenceStore*& boundStore() {
    static PreferenceStore* store = nullptr;
    return store;
}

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

void GameConfig::Bind_Store(PreferenceStore* store) { boundStore() = store; }

PreferenceStore& GameConfig::Store() {
    if (boundStore()) return *boundStore();
    // Without a bound store nothing would persist; keep the game running on a memory store.
    static MemoryPreferenceStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::error("no preference store is bound; the profile lives in memory only and will not be saved");
    }
    return fallback;
}

void GameConfig::Set_PlayerPref_Int(int data, const std::string& key) {
    PreferenceStore& s = Store();
    if (s.hasKey(key)) {
        if (s.getInt(key, 0) < data) s.setInt(key, data);
        return;
    }
    s.setInt(key, data);
}

void GameConfig::Set_PlayerPref_String(const std::string& data, const std::string& key) { Store().setString(key, data); }
void GameConfig::Set_PlayerPref_Float(float data, const std::string& key) { Store().setFloat(key, data); }
float GameConfig::Get_PlayerPref_Float(const std::string& key) { return Store().getFloat(key, 0.0f); }
void GameConfig::Get_PlayerPref_Int(int& data, const std::string& key) { data = Store().getInt(key, 0); }
void GameConfig::Get_PlayerPref_String(std::string& data, const std::string& key) { data = Store().getString(key, ""); }

std::vector<GameConfig::GunEntry> GameConfig::Read_Gun_List(const std::string& text, const std::string& key) {
    std::vector<GunEntry> guns;
    WarningBudget unreadable;
    for (const std::string& piece : splitAtCommas(text)) {
        if (piece.empty()) continue;
        char last = piece.back();
        if (!std::isdigit(static_cast<unsigned char>(last)) || piece.size() < 2) {
            if (unreadable.take())
                Log::warn("preference '{}': gun entry '{}' does not end in an upgrade digit; skipped", key, piece);
            continue;
        }
        guns.emplace_back(piece.substr(0, piece.size() - 1), last - '0');
    }
    unreadable.summarise("preference '" + key + "'", "gun entries without an upgrade digit");
    return guns;
}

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
        const char* begin = piece.data() + (piece[0] == '+' ? 1 : 0);
        auto [end, err] = std::from_chars(begin, piece.data() + piece.size(), value);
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
