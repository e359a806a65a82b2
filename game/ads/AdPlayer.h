#pragma once
// The offline ad network's full-screen ad: a card with a countdown and a close button, over
// everything, in every scene until it is closed. When the countdown ends the reward is earned;
// closing before that earns nothing. The countdown runs in unscaled time, so a paused game still
// plays its ad.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace sl {

class Engine;
class Text;

class AdPlayer : public Component {
public:
    struct Callbacks {
        std::function<void()> earned;  // once, when the countdown ends
        std::function<void()> closed;  // once, when the card goes away
    };

    // The card on screen now, if any.
    static inline Ref<AdPlayer> Instance;

    // Puts a card on screen; false when one is already showing (one ad at a time).
    static bool Open(Engine& engine, float seconds, Callbacks callbacks);

    float secondsLeft() const { return left_; }
    bool earned() const { return earned_; }
    // The close button.
    void Click_Button_Close();

    void onUpdate() override;
    void onDestroy() override;
    void describeState(StateOut& out) const override;

private:
    void showCountdown();
    void finish();

    Callbacks callbacks_;
    float left_ = 0;
    int shownSeconds_ = -1;
    bool earned_ = false;
    bool closed_ = false;
    Ref<Text> countdown_;
};

}  // namespace sl
