#pragma once
// An enemy soldier's bookkeeping: its settings for a longer-lived or far-seen soldier (kept for the
// scene, read by nothing yet) and the way back to the pool.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class GameObject;
class Health;

class ZarnAI_Manager : public Component {
public:
    bool TemporaryAI = false;
    float VisibleDistance = 250;
    Ref<GameObject> Tracker;

    // Sends the soldier back to the pool through its Health's respawn.
    void DestroyOffline();

    void onFirstFrame() override;
    void describeState(StateOut& out) const override;

private:
    Ref<Health> health_;
};

}  // namespace sl
