#pragma once
// Rewarded video ads: revive, doubled reward and gift. No advertising network is connected, so no
// placement is ever loaded and every request grants its reward at once.
#include "engine/core/Component.h"

#include <functional>

namespace sl {

class AdsController : public Component {
public:
    using Action = std::function<void()>;

    // A rewarded placement: loaded or not.
    struct Placement {
        bool loaded = false;
        bool IsLoaded() const { return loaded; }
    };

    Placement m_rewardedAd_Revive;
    Placement m_rewardedAd_X2;
    Placement m_rewardedAd_Gift;
    int count = 0;  // the start-up splash's counter

    void ShowReward_Revive(const Action& action) { grant(m_rewardedAd_Revive, action); }
    void ShowReward_X2(const Action& action) { grant(m_rewardedAd_X2, action); }
    void ShowReward_Gift(const Action& action) { grant(m_rewardedAd_Gift, action); }
    void ShowInter(const Action& action) {
        if (action) action();
    }

private:
    static void grant(const Placement& placement, const Action& action) {
        (void)placement;  // nothing can be shown: the reward comes at once
        if (action) action();
    }
};

}  // namespace sl
