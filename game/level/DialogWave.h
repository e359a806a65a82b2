#pragma once
#include "game/level/BannerAnimation.h"

namespace sl {

// The wave banner: when it has played, the wave is released.
class DialogWave : public BannerAnimation {
public:
    // Releases the wave and hides this banner.
    void ShowWave();

protected:
    void onBannerPlayed() override { ShowWave(); }
};

}  // namespace sl
