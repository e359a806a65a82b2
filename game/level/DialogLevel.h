#pragma once
#include "engine/core/Handle.h"
#include "game/level/BannerAnimation.h"

namespace sl {

class DialogCanvas;

// The level banner: when it has played, the wave banner follows.
class DialogLevel : public BannerAnimation {
public:
    Ref<DialogCanvas> m_Dialog_Canvas;

    // Shows the wave banner and hides this one.
    void ShowWave();

protected:
    void onBannerPlayed() override { ShowWave(); }
};

}  // namespace sl
