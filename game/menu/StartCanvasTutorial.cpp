// The tutorial: the home panel's button opens the training scene through the loading screen, and the
// very first start of the game offers it once.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/SceneLoadingMng.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

namespace sl {

void StartCanvas::offerTutorial(GameSetting& p) {
    GameObject* offer = m_Panel_Tutorial_Offer.get();
    if (!offer || p.m_Tutorial_Offered || p.m_StartFirst != 0) return;
    p.m_Tutorial_Offered = true;
    offer->setActive(true);
}

void StartCanvas::Click_Button_Tutorial() {
    if (m_Name_Scene_Tutorial.empty()) {
        Log::error("menu '{}': no tutorial scene is set; the tutorial button does nothing", gameObject().name());
        return;
    }
    SceneLoadingMng* loading = getComponent<SceneLoadingMng>();
    if (!loading) {
        Log::error("menu '{}': no SceneLoadingMng on the menu object; the tutorial cannot start", gameObject().name());
        return;
    }
    if (GameObject* offer = m_Panel_Tutorial_Offer.get()) offer->setActive(false);
    if (GameObject* overlay = m_LoadingPanel.get()) overlay->setActive(true);
    loading->Func_Change_Scene(m_Name_Scene_Tutorial);
}

void StartCanvas::Click_Button_Skip_Tutorial() {
    if (GameObject* offer = m_Panel_Tutorial_Offer.get()) offer->setActive(false);
}

}  // namespace sl
