#pragma once
#include "engine/math/Rgba.h"

#include <cstdint>

namespace sl::detail {

// A colour as four bytes in memory order red, green, blue, alpha (what vertex data wants).
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    static Rgba8 from(const Rgba& c) {
        const std::uint32_t p = c.packed();
        return {static_cast<std::uint8_t>(p >> 24), static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p)};
    }
    static Rgba8 fromPacked(std::uint32_t p) {
        return {static_cast<std::uint8_t>(p >> 24), static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p)};
    }
};

}  // namespace sl::detail
