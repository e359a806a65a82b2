/*
 * Builds the ad card and runs its countdown, reporting to the caller through two callbacks. Open
 * creates the widgets, attaches the component and records it in Instance, which refuses a second
 * card until finish clears it. The close button and the object's destruction both lead to finish,
 * and closed_ keeps the closing from being reported twice.
 */
#include "game/ads/AdPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

#include <cmath>

namespace sl {
namespace {

constexpr int kSortOrder = 1000;  // above every canvas of the game

}  // namespace

bool AdPlayer::Open(Engine& engine, float seconds, Callbacks callbacks) {
    if (Instance) return false;
    Canvas& canvas = createCanvas(engine, "AdPlayer");
    canvas.sortOrder = kSortOrder;
    GameObject& root = canvas.gameObject();
    root.keepAcrossScenes();  // a scene change behind the ad must not cut it short
    // The backdrop takes every touch, so nothing under the ad can be pressed.
    createImage(root, "Back", RectSpec::fill(), UiColor(0.02f, 0.03f, 0.05f, 0.96f));
    Image& card = createImage(root, "Card", RectSpec::at({0.5f, 0.5f}, {0, 0}, {640, 380}), UiColor(0.12f, 0.17f, 0.26f, 1));
    GameObject& c = card.gameObject();
    createText(c, "Label", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 36}}, "SPONSORED", 22);
    createText(c, "Title", RectSpec{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 50}, {-40, 70}}, "STORMLINE", 56).fontStyle =
        FontStyle::Bold;
    createText(c, "Body", RectSpec{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -10}, {-40, 40}},
               "Hold the line. Watch to the end for your reward.", 22);
    Text& countdown = createText(c, "Countdown", RectSpec{{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-40, 40}}, "", 26);
    Button& close =
        createButton(c, "Button_Close_Ad", RectSpec{{1, 0}, {1, 0}, {1, 0}, {-24, 24}, {150, 54}}, "CLOSE",
                     UiColor(0.85f, 0.3f, 0.25f, 1));

    AdPlayer& player = root.addComponent<AdPlayer>();
    player.callbacks_ = std::move(callbacks);
    // A negative length counts as zero: the card reads "Reward earned" at once, but the earned
    // callback waits for the first onUpdate.
    player.left_ = std::max(0.0f, seconds);
    player.countdown_ = &countdown;
    player.showCountdown();
    Ref<AdPlayer> self = &player;
    close.onClick.add([self] {
        if (AdPlayer* p = self.get()) p->Click_Button_Close();
    });
    Instance = &player;
    return true;
}

void AdPlayer::onUpdate() {
    if (closed_ || earned_) return;
    left_ -= engine().time().unscaledDeltaTime;
    if (left_ <= 0) {
        left_ = 0;
        // Set before the callback runs, so code called from there already sees the reward as
        // earned.
        earned_ = true;
        if (callbacks_.earned) callbacks_.earned();
    }
    showCountdown();
}

void AdPlayer::showCountdown() {
    Text* t = countdown_.get();
    if (!t) return;
    if (earned_ || left_ <= 0) {
        // shownSeconds_ starts at -1, which matches no countdown value, so the first call always
        // writes a text.
        if (shownSeconds_ != 0) t->text = "Reward earned";
        shownSeconds_ = 0;
        return;
    }
    // The text changes once a second, not every frame.
    const int whole = static_cast<int>(std::ceil(left_));
    // Rounding up means 4.2 seconds left shows as 5, and 1 stays up until the time runs out.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    t->text = "Reward in " + std::to_string(whole) + " s";
}

void AdPlayer::Click_Button_Close() {
    if (closed_) return;
    // Must come before destroy: it sets closed_, so onDestroy does not finish a second time.
    finish();
    engine().destroy(gameObject());
}

void AdPlayer::finish() {
    closed_ = true;
    // Cleared before the callback, so a closed handler can open the next ad straight away.
    if (Instance.get() == this) Instance.reset();
    if (callbacks_.closed) callbacks_.closed();
}

void AdPlayer::onDestroy() {
    // Covers a card removed without its close button; the caller still hears that it closed.
    if (!closed_) finish();
}

void AdPlayer::describeState(StateOut& out) const {
    out.add("secondsLeft", left_);
    out.add("earned", earned_);
}

}  // namespace sl
