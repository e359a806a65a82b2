#pragma once
// The settings of the game's store-facing services: the advertising application id, the three
// rewarded ad unit ids, the store page the rate button opens, and how the offline ad network
// behaves. Defaults below; a player or a test overrides any of them in "ads.json" in the config
// directory. Registered as an engine service by the application.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sl {

struct AdsSettings {
    std::string appId = "stormline-local-app";
    std::string unitIdRevive = "stormline-local/rewarded/revive";
    std::string unitIdGift = "stormline-local/rewarded/gift";
    std::string unitIdX2 = "stormline-local/rewarded/x2";
    std::string storeLink = "https://play.google.com/store/apps/details?id=com.stormline.game";

    // "local": the offline network with its own ad player; "none": no ad ever loads.
    std::string network = "local";
    float loadSeconds = 1.5f;   // from a load request to its answer
    float fillRate = 0.9f;      // chance that an answered request has an ad
    float failureRate = 0.05f;  // chance that a request fails outright (a network error)
    float adSeconds = 5.0f;     // the ad player's countdown before the reward is earned
    std::uint32_t seed = 1;     // of the network's own random draws
};

// Reads the overrides from a JSON object. A missing file keeps the defaults quietly; a malformed
// file or field is logged, naming the file and field, and that field keeps its default.
void loadAdsSettings(const std::filesystem::path& file, AdsSettings& settings);
void applyAdsSettingsJson(std::string_view text, const std::string& sourceName, AdsSettings& settings);

}  // namespace sl
