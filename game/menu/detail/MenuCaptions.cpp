/*
 * Turns a label such as "1500$" into 1500 by parsing what is left without the dollar signs.
 */
#include "game/menu/detail/MenuCaptions.h"

#include "game/profile/BalanceText.h"

namespace sl::detail {

bool readPriceLabel(std::string_view label, int& price) {
    std::string digits;
    digits.reserve(label.size());
    for (char c : label)
        if (c != '$') digits += c;
    return BalanceText::parseNumber(digits, price);
}

}  // namespace sl::detail
