#pragma once
// The start-up splash: the first time in a run that a scene holding it opens, it covers the screen
// for four seconds; every later opening hides it at once. "Shown" is remembered in the ad
// controller's counter, which lives as long as the profile (the whole run) and is never stored.
#include "engine/core/Component.h"

namespace sl {

class SplashAds : public Component {
public:
    static constexpr float kShowSeconds = 4.0f;

    void onFirstFrame() override;
    // Marks the splash as shown for this run and hides it.
    void Call_Disable();
};

}  // namespace sl
