/*
 * Only the player's collider counts; the prompt switched on here is the state that the tutorial
 * scene's per-frame view check waits for, and without a tutorial scene the spot merely disappears.
 */
#include "game/level/BoxGuideCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/GuideGameScene.h"

namespace sl {

void BoxGuideCheck::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (GuideGameScene* guide = GuideGameScene::Instance.get()) {
        if (GameObject* drag = guide->m_UI_Drag.get()) drag->setActive(true);
        if (GameObject* enemy = guide->m_Object_Ai.get()) enemy->setActive(true);
    }
    transform().root().gameObject().setActive(false);
}

}  // namespace sl
