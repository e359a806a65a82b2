#pragma once
// The marker an enemy's sight leaves where it last saw the player. It is built under the soldier
// and leaves it on its first frame (keeping its world place), so it stays where it is put while the
// soldier walks; the brain walks to it and aims at it.
#include "engine/core/Component.h"

namespace sl {

class StateOut;

class TrackerHelper : public Component {
public:
    void onFirstFrame() override;
    void describeState(StateOut& out) const override;
};

}  // namespace sl
