#pragma once
// Drops copies of an object (the desert's bombs) from the sky at random points, one every
// `spawnTime` seconds, for as long as the scene lasts. The drop area is a scene value; its default
// is the original desert's.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

namespace sl {

class spawner : public Component {
public:
    ObjectTemplate ObjectToSpawn;
    float spawnTime = 2.0f;
    // Whole-metre corners of the drop area, the upper ones exclusive, and the drop height.
    int m_Min_X = -250, m_Max_X = 80;
    int m_Min_Z = -80, m_Max_Z = 320;
    float m_Height = 200.0f;

    int dropped() const { return dropped_; }
    void onFirstFrame() override;
    void describeState(StateOut& out) const override;

private:
    Routine drop();
    int dropped_ = 0;
};

}  // namespace sl
