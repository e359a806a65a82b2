#pragma once
// The tutorial's controller. It walks a new player through four steps: instruction panels (a next
// control steps through them), a walk to a marked spot (BoxGuideCheck), turning the view onto an
// enemy, and killing it. The enemy's Health reports the kill (hides the kill prompt, shows the
// completion panel and calls Func_Event_Change_Scene 5 seconds later, back to the menu "Start").
//
// There is no level controller in the tutorial, so a player who dies there gets no dialog: the
// tutorial brings them back, m_Revive_Seconds later, at full health where they started
// (Health::RespawnLocation), and the step they were on goes on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace sl {

class Camera;
class GameObject;
class Health;
class SceneLoadingMng;

class GuideGameScene : public Component {
public:
    static inline Ref<GuideGameScene> Instance;
    static constexpr float kLookDegrees = 5.0f;  // the view is on the enemy below this angle

    std::vector<Ref<GameObject>> m_List_UiGuide;  // instruction panels in order; panel 0 shown at start
    Ref<GameObject> m_Player;
    Ref<GameObject> m_Object_PointMove;  // the marked spot with its BoxGuideCheck; hidden at start
    Ref<SceneLoadingMng> m_SceneLoadingMng;  // hidden until the end
    Ref<GameObject> m_UI_Drag;      // "turn the view" prompt; hidden at start
    Ref<GameObject> m_Object_Ai;    // the enemy to kill; hidden at start
    Ref<GameObject> m_UI_KillHim;   // "kill him" prompt; hidden at start
    Ref<GameObject> m_UI_Complete;  // completion panel; hidden at start
    float m_Revive_Seconds = 3.0f;

    int nowMission() const { return m_nowMission; }

    // The next control of the instruction panels.
    void Func_Click_Next();
    // Shows the loading screen and loads the menu.
    void Func_Event_Change_Scene();
    // The tutorial's enemy is down: the kill prompt gives way to the completion panel, and the
    // menu comes 5 seconds later. Nothing happens without a tutorial.
    static void Func_Enemy_Died(Health& enemy);

    void onCreate() override { Instance = this; }
    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;
    void describeState(StateOut& out) const override;

private:
    void checkView();
    void watchPlayer();

    int m_nowMission = 0;
    Ref<Camera> camera_;
    Ref<Health> playerHealth_;
    bool playerWasAlive_ = false;
};

}  // namespace sl
