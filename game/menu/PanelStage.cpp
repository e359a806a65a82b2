/*
 * Passes the panel's enable and disable on to m_Stage, which may already be destroyed when the
 * panel is disabled and is then left alone.
 */
#include "game/menu/PanelStage.h"

#include "engine/core/GameObject.h"

namespace sl {

void PanelStage::onEnable() {
    if (GameObject* stage = m_Stage.get()) stage->setActive(true);
}

void PanelStage::onDisable() {
    if (GameObject* stage = m_Stage.get(); stage && !stage->isDestroyed()) stage->setActive(false);
}

}  // namespace sl
