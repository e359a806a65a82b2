#include "game/level/GuideGameScene.h"

#include "engine/core/Engine.h"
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

}  // namespace sl
