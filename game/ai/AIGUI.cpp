/*
 * Keeps a floating health bar in step with a soldier's Health and the player's aim. An update
 * takes one of three paths: death hides the bar, no aim schedules a delayed hide, and aim shows
 * the bar, turns it to the camera and refreshes its fill. pendingTurnOff_ ties the delayed calls
 * to the updates that cancel them.
 */
#include "game/ai/AIGUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateOut.h"
#include "engine/render/Camera.h"
#include "game/combat/Health.h"

#include <algorithm>

namespace sl {

void AIGUI::Bar::setValue(float v) {
    value = v;
    GameObject* f = fill.get();
    if (!f) return;
    // The clamp is for the scale alone; `value` keeps the raw number. With maxValue 100, 25 gives
    // 0.25 and 130 gives 1.
    const float share = maxValue > 0 ? std::clamp(value / maxValue, 0.0f, 1.0f) : 0.0f;
    Vector3 scale = f->transform().localScale();
    // An empty bar keeps a sliver of width, so the x scale does not reach zero.
    scale.x = std::max(share, 0.001f);
    f->transform().setLocalScale(scale);
}

AIGUI::AIGUI() {
    bindCall("TurnOffGUI", [this] {
        if (pendingTurnOff_ > 0) --pendingTurnOff_;
        TurnOffGUI();
    });
}

void AIGUI::onFirstFrame() {
    // Health on the first frame counts as a full bar, so it has to be set before then.
    if (Health* h = health.get()) healthbar.maxValue = h->health;
}

void AIGUI::TurnOffGUI() {
    if (GameObject* holder = HeadGUI.get()) holder->setActive(false);
}

void AIGUI::onUpdate() {
    GameObject* holder = HeadGUI.get();
    Health* h = health.get();
    if (h && !h->alive) {
        if (holder) holder->setActive(false);
        if (pendingTurnOff_ > 0) cancelInvoke("TurnOffGUI");
        pendingTurnOff_ = 0;
        return;
    }
    if (!TurnONGUI) {
        ++pendingTurnOff_;
        invoke("TurnOffGUI", 3.0f);
        return;
    }
    if (holder) {
        holder->setActive(true);
        if (!camera_) camera_ = Camera::findMain(engine());
        if (Camera* cam = camera_.get()) holder->transform().lookAt(cam->transform().position());
    }
    if (h) healthbar.setValue(h->health);
    if (pendingTurnOff_ > 0) cancelInvoke("TurnOffGUI");
    pendingTurnOff_ = 0;
}

void AIGUI::describeState(StateOut& out) const {
    out.add("HeadGUI", HeadGUI && HeadGUI->activeSelf());  // the bar is shown
    out.add("TurnONGUI", TurnONGUI);
    out.add("healthbar", healthbar.value);
    out.add("healthbarMax", healthbar.maxValue);
    out.add("pendingTurnOffGUI", pendingTurnOff_);
}

}  // namespace sl
