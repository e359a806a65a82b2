#pragma once
// The tutorial's controller: its kill prompt and completion panel, and the way back to the menu.
// (The tutorial's steps are not built yet.)
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class GameObject;
class Health;
class SceneLoadingMng;

class GuideGameScene : public Component {
public:
    static inline Ref<GuideGameScene> Instance;

    Ref<GameObject> m_UI_KillHim;
    Ref<GameObject> m_UI_Complete;
    Ref<SceneLoadingMng> m_Loading;

    // Shows the loading screen and loads the menu.
    void Func_Event_Change_Scene();
    // The tutorial's enemy is down: the kill prompt gives way to the completion panel, and the
    // menu comes 5 seconds later. Nothing happens without a tutorial.
    static void Func_Enemy_Died(Health& enemy);

    void onCreate() override { Instance = this; }
    void onDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
};

}  // namespace sl
