/*
 * Overlays settings from a JSON file on the values the caller passes in. loadAdsSettings reads the
 * whole file and hands the text to applyAdsSettingsJson, which checks each field separately, so
 * one bad field is logged and skipped while the others still apply.
 */
#include "game/ads/AdsSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sl {
namespace {

using nlohmann::json;

void readText(const json& doc, const std::string& source, const char* field, std::string& out) {
    auto it = doc.find(field);
    if (it == doc.end()) return;
    // The type test comes first because get<std::string> throws on a value that is not a string.
    if (!it->is_string() || it->get<std::string>().empty()) {
        Log::error("ads settings {}: field '{}' must be a non-empty text; keeping '{}'", source, field, out);
        return;
    }
    out = it->get<std::string>();
}

void readNumber(const json& doc, const std::string& source, const char* field, float min, float max, float& out) {
    auto it = doc.find(field);
    if (it == doc.end()) return;
    // Both limits are allowed, and the test is made in double before narrowing. A fillRate of 1.5
    // is refused and the default 0.9 stays.
    if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
        Log::error("ads settings {}: field '{}' must be a number from {} to {}; keeping {}", source, field, min, max, out);
        return;
    }
    out = it->get<float>();
}

}  // namespace

void applyAdsSettingsJson(std::string_view text, const std::string& source, AdsSettings& s) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("ads settings {}: not a JSON object; every setting keeps its default", source);
        return;
    }
    readText(doc, source, "appId", s.appId);
    readText(doc, source, "unitIdRevive", s.unitIdRevive);
    readText(doc, source, "unitIdGift", s.unitIdGift);
    readText(doc, source, "unitIdX2", s.unitIdX2);
    readText(doc, source, "storeLink", s.storeLink);
    // Read into a copy, so an unknown word is refused before it reaches the settings; a missing
    // field just tests the current value again.
    std::string network = s.network;
    readText(doc, source, "network", network);
    if (network == "local" || network == "none")
        s.network = network;
    else
        Log::error("ads settings {}: field 'network' must be \"local\" or \"none\"; keeping '{}'", source, s.network);
    readNumber(doc, source, "loadSeconds", 0.0f, 600.0f, s.loadSeconds);
    readNumber(doc, source, "fillRate", 0.0f, 1.0f, s.fillRate);
    readNumber(doc, source, "failureRate", 0.0f, 1.0f, s.failureRate);
    readNumber(doc, source, "adSeconds", 0.0f, 120.0f, s.adSeconds);
    if (auto it = doc.find("seed"); it != doc.end()) {
        // Negative and fractional numbers fail the first test. The limit is checked in 64 bits, as
        // 4294967296 would narrow to 0.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() <= 0xFFFFFFFFull)
            s.seed = it->get<std::uint32_t>();
        else
            Log::error("ads settings {}: field 'seed' must be a whole number from 0 to 4294967295; keeping {}", source,
                       s.seed);
    }
}

void loadAdsSettings(const std::filesystem::path& file, AdsSettings& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
            Log::error("ads settings {}: cannot be read; every setting keeps its default", file.string());
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    applyAdsSettingsJson(text.str(), file.string(), settings);
}

}  // namespace sl
