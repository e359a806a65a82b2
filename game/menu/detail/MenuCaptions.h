#pragma once
// The captions the menu's shop buttons show, each one function of the button's shop state, and
// the price label.
#include <string>
#include <string_view>

namespace sl::detail {

// What a shop button offers for the gun or soldier shown.
enum class ShopState { Buy, Equip, Equipped };

inline constexpr std::string_view kCaptionEquipped = "Equipped";
inline constexpr std::string_view kCaptionEquip = "Equip";      // an owned gun
inline constexpr std::string_view kCaptionEquipp = "Equipp";    // an owned soldier
inline constexpr std::string_view kCaptionBuy = "Buy";
inline constexpr std::string_view kCaptionUpgrade = "Upgrade";  // the upgrade button of a gun not owned
inline constexpr std::string_view kCaptionMaxUpgrade = "Max Upgrade";

// "Buy", "Equip" / "Equipp" (a gun / a soldier owned) or "Equipped".
inline std::string_view gunShopCaption(ShopState state) {
    return state == ShopState::Buy ? kCaptionBuy : state == ShopState::Equip ? kCaptionEquip : kCaptionEquipped;
}
inline std::string_view soliderShopCaption(ShopState state) {
    return state == ShopState::Buy ? kCaptionBuy : state == ShopState::Equip ? kCaptionEquipp : kCaptionEquipped;
}

// Two lines: the word, then the price of the next level with a dollar sign.
inline std::string upgradeCaption(int price) { return "Upgrade\n" + std::to_string(price) + "$"; }

// A price label of the gun shop reads the price followed by "$"; every "$" is dropped before the
// number is read. False when what is left is not a whole number.
bool readPriceLabel(std::string_view label, int& price);

}  // namespace sl::detail
