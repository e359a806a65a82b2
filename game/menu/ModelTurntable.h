#pragma once
// Turns a preview model slowly about the vertical axis, so the shop shows it from every side.
#include "engine/core/Component.h"

namespace sl {

class ModelTurntable : public Component {
public:
    float m_Degrees_Per_Second = 20;

    void onUpdate() override;
};

}  // namespace sl
