#include "game/level/GuideGameScene.h"

#include "engine/core/Engine.h"
#include "game/combat/Health.h"
#include "game/level/SceneLoadingMng.h"

namespace sl {

void GuideGameScene::Func_Event_Change_Scene() {
    if (SceneLoadingMng* loader = m_Loading.get()) {
        loader->gameObject().setActive(true);
        loader->Func_Change_Scene("Start");
        return;
    }
    engine().time().timeScale = 1;
    engine().loadScene("Start");
}

void GuideGameScene::Func_Enemy_Died(Health& enemy) {
    GuideGameScene* guide = Instance.get();
    if (!guide) return;
    if (GameObject* prompt = guide->m_UI_KillHim.get()) prompt->setActive(false);
    if (GameObject* done = guide->m_UI_Complete.get()) done->setActive(true);
    enemy.invoke("Event_GuideScene", 5.0f, [] {
        if (GuideGameScene* live = Instance.get()) live->Func_Event_Change_Scene();
    });
}

}  // namespace sl
