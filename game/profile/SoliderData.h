#pragma once
#include <string>

namespace sl {

// One soldier of the soldier table: name, price, full health in a level, shield.
struct SoliderData {
    std::string m_name;
    int m_money = 0;
    int m_health = 0;
    int m_shield = 0;
};

}  // namespace sl
