#pragma once
#include <string>

namespace sl {

// One upgrade row of a gun: table level (from 1), damage, magazine capacity and price.
struct Weapon {
    int m_Number_Level = 0;
    int m_Dame = 0;
    int m_Capacity = 0;
    int m_Money = 0;

    std::string ToString() const {
        return "Level : " + std::to_string(m_Number_Level) + " | Dame : " + std::to_string(m_Dame) +
               " | Capacity : " + std::to_string(m_Capacity) + " | Money : " + std::to_string(m_Money);
    }
};

}  // namespace sl
