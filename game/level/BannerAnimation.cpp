/*
 * Each enable restarts the clock, and each frame turns the elapsed time into one scale for x and
 * y; the finished flag makes the end hook run once per showing.
 */
#include "game/level/BannerAnimation.h"

#include "engine/core/Engine.h"

namespace sl {

void BannerAnimation::onEnable() {
    t_ = 0;
    done_ = false;
    transform().setLocalScale({0.01f, 0.01f, 1});
}

void BannerAnimation::onUpdate() {
    if (done_) return;
    t_ += engine().time().deltaTime;
    const float outStart = m_In_Seconds + m_Hold_Seconds;
    float s = 1.0f;
    if (t_ < m_In_Seconds) {
        float k = t_ / m_In_Seconds;
        s = 1.0f - (1.0f - k) * (1.0f - k);  // ease out
    } else if (t_ > outStart) {
        float k = mathf::clamp01((t_ - outStart) / m_Out_Seconds);
        s = 1.0f - k * k;
    }
    s = std::max(0.01f, s);
    transform().setLocalScale({s, s, 1});
    if (t_ >= outStart + m_Out_Seconds) {
        // Set before the hook: if the hook shows this object again, the flag cleared by onEnable
        // must stand.
        done_ = true;
        onBannerPlayed();
    }
}

}  // namespace sl
