#pragma once
// A banner that plays when its object is shown: it grows in, holds, shrinks out (in scaled game
// time, so a pause holds it), then tells the subclass it has played.
#include "engine/core/Component.h"

namespace sl {

class BannerAnimation : public Component {
public:
    float m_In_Seconds = 0.35f;
    float m_Hold_Seconds = 1.2f;
    float m_Out_Seconds = 0.35f;

    float playedSeconds() const { return t_; }

    void onEnable() override;
    void onUpdate() override;

protected:
    virtual void onBannerPlayed() = 0;

private:
    float t_ = 0;
    bool done_ = false;
};

}  // namespace sl
