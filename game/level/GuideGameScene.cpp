/*
 * Leads the player through the tutorial by switching prompts on and off. Func_Click_Next walks the
 * panel list and then reveals the spot to walk to, where BoxGuideCheck brings up the enemy and the
 * drag prompt. While that prompt is active, checkView waits for the camera to face the enemy, then
 * asks for the kill; Func_Enemy_Died shows the completion and leaves for "Start" five seconds
 * later. Alongside this, watchPlayer brings a dead player back.
 */
#include "game/level/GuideGameScene.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/render/Camera.h"
#include "game/combat/Health.h"
#include "game/level/SceneLoadingMng.h"

namespace sl {

void GuideGameScene::onFirstFrame() {
    Instance = this;
    if (GameObject* player = m_Player.get()) playerHealth_ = player->getComponent<Health>();
    bindCall("Revive_Player", [this] {
        // Tested again when the delay is over, as the player may be alive by then.
        if (Health* h = playerHealth_.get(); h && !h->alive) h->Respawn();
    });
}

void GuideGameScene::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void GuideGameScene::Func_Click_Next() {
    const int count = static_cast<int>(m_List_UiGuide.size());
    if (m_nowMission >= count) return;  // the spot is out already: a stray press changes nothing
    if (GameObject* panel = m_List_UiGuide[static_cast<std::size_t>(m_nowMission)].get()) panel->setActive(false);
    m_nowMission += 1;
    if (m_nowMission < count) {
        if (GameObject* next = m_List_UiGuide[static_cast<std::size_t>(m_nowMission)].get()) next->setActive(true);
    } else if (GameObject* spot = m_Object_PointMove.get()) {
        spot->setActive(true);
    }
}

void GuideGameScene::onUpdate() {
    checkView();
    watchPlayer();
}

// Step 3: the view is on the enemy when the camera looks along the line from the player to it.
void GuideGameScene::checkView() {
    GameObject* drag = m_UI_Drag.get();
    if (!drag || !drag->activeSelf()) return;
    GameObject* player = m_Player.get();
    GameObject* enemy = m_Object_Ai.get();
    if (!player || !enemy) return;
    Camera* camera = camera_.get();
    // The camera is searched for once and kept, and searched for again only if the reference is
    // empty.
    if (!camera) camera_ = camera = Camera::findMain(engine());
    if (!camera) return;
    const Vector3 toEnemy = enemy->transform().position() - player->transform().position();
    if (Vector3::angle(camera->transform().forward(), toEnemy) < kLookDegrees) {
        if (GameObject* kill = m_UI_KillHim.get()) kill->setActive(true);
        // Hiding the prompt also ends this check, since it runs only while the prompt is active.
        drag->setActive(false);
    }
}

void GuideGameScene::watchPlayer() {
    Health* h = playerHealth_.get();
    if (!h) return;
    // Reacts to the change from alive to dead; testing for death alone would ask for another
    // revive on every frame.
    if (playerWasAlive_ && !h->alive) invoke("Revive_Player", m_Revive_Seconds);
    playerWasAlive_ = h->alive;
}

void GuideGameScene::Func_Event_Change_Scene() {
    if (SceneLoadingMng* loader = m_SceneLoadingMng.get()) {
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
        // The tutorial is looked up again after the delay, so nothing happens if it has ended in
        // the meantime.
        if (GuideGameScene* live = Instance.get()) live->Func_Event_Change_Scene();
    });
}

void GuideGameScene::describeState(StateOut& out) const {
    out.add("nowMission", m_nowMission);
    out.add("panels", static_cast<int>(m_List_UiGuide.size()));
}

}  // namespace sl
