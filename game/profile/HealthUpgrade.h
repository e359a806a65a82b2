#pragma once

namespace sl {

// One column of the health-upgrade table.
struct HealthUpgrade {
    int m_Number_Health = 0;
    int m_Money = 0;
    int m_Number_Level = 0;
};

}  // namespace sl
