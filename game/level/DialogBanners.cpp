/*
 * Links the banners to the level: the level banner hands over to the wave banner, whose end
 * releases the wave; between waves only the second link runs.
 */
#include "engine/core/GameObject.h"
#include "game/level/DialogCanvas.h"
#include "game/level/DialogLevel.h"
#include "game/level/DialogWave.h"
#include "game/level/GameManager.h"

namespace sl {

void DialogLevel::ShowWave() {
    if (DialogCanvas* dialogs = m_Dialog_Canvas.get())
        if (GameObject* wave = dialogs->m_Dialog_Wave.get()) wave->setActive(true);
    gameObject().setActive(false);
}

void DialogWave::ShowWave() {
    if (GameManager* level = GameManager::Instance.get()) level->ActiveWave();
    gameObject().setActive(false);
}

}  // namespace sl
