#pragma once
#include "engine/core/Component.h"

#include <string>

namespace sl {

// A soldier-shop item: the texts the shop shows and the soldier's look.
class SoliderAsset : public Component {
public:
    std::string m_name;
    int m_Money = 0;
    int m_Health = 0;
    int m_Shield = 0;
    std::string m_ma;  // material name
};

}  // namespace sl
