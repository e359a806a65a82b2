/*
 * Shows a banner with the reason when the preference store reports a failed write, and hides it
 * after a set time. The first instance registers itself as the store's listener; a report fills
 * the text and sets a deadline, which the update compares with the unscaled clock.
 */
#include "game/profile/SaveProblemNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"

namespace sl {

std::string SaveProblemNotice::messageFor(const PreferenceWriteFailure& failure) {
    return "Progress could not be saved: " + failure.reason;
}

void SaveProblemNotice::onCreate() {
    if (SaveProblemNotice* live = Instance.get(); live && live != this) {
        engine().destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject().keepAcrossScenes();
    // The store the profile writes through, from the engine (none: no save can fail to show).
    store_ = engine().service<PreferenceStore>();
    // The listener captures this object, so it must be removed before the object goes away.
    if (store_) store_->setWriteFailureListener([this](const PreferenceWriteFailure& failure) { show(failure); });
}

void SaveProblemNotice::onDestroy() {
    // A duplicate never registered, and must not remove the live notice's listener.
    if (Instance.get() != this) return;
    Instance.reset();
    if (store_) store_->setWriteFailureListener(nullptr);
}

void SaveProblemNotice::show(const PreferenceWriteFailure& failure) {
    message_ = messageFor(failure);
    if (m_Text) m_Text->text = message_;
    if (m_Banner) m_Banner->setActive(true);
    // Another failure while the banner is up replaces the message and restarts the time.
    hideAt_ = engine().time().unscaledTime + m_ShowSeconds;
}

void SaveProblemNotice::onUpdate() {
    if (hideAt_ < 0 || engine().time().unscaledTime < hideAt_) return;
    // A negative deadline means hidden.
    hideAt_ = -1;
    if (m_Banner) m_Banner->setActive(false);
}

void SaveProblemNotice::describeState(StateOut& out) const {
    out.add("showing", isShowing());
    out.add("message", message_);
}

}  // namespace sl
