#pragma once
// The on-screen line that tells the player their progress could not be saved: shown at the
// session's first failed save (the store reports it once per session), with the reason, for a few
// seconds of real time, over every screen. It lives across scene changes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace sl {

class Text;
class PreferenceStore;
struct PreferenceWriteFailure;

class SaveProblemNotice : public Component {
public:
    static inline Ref<SaveProblemNotice> Instance;

    Text* m_Text = nullptr;           // the line of text
    GameObject* m_Banner = nullptr;   // shown while the notice is up
    float m_ShowSeconds = 8.0f;       // unscaled seconds

    // "Progress could not be saved: <reason>".
    static std::string messageFor(const PreferenceWriteFailure& failure);

    void show(const PreferenceWriteFailure& failure);
    bool isShowing() const { return hideAt_ >= 0; }
    const std::string& shownMessage() const { return message_; }

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    float hideAt_ = -1;
    std::string message_;
    PreferenceStore* store_ = nullptr;  // the game's store, whose failed saves this shows
};

}  // namespace sl
