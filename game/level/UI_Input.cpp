/*
 * Writes the kill and enemy counts into their texts and handles the health button, which draws on
 * the profile's boxes and sets the health of the level's player. Unset text and button references
 * are skipped.
 */
#include "game/level/UI_Input.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/level/GameManager.h"
#include "game/profile/GameSetting.h"

#include <string>

namespace sl {

void UI_Input::Func_Click_Button_Health() {
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) return;
    profile->Func_Use_HealthBox();
    // The count is read after the box has been used, so the press that takes the last one also
    // disables the button.
    if (profile->m_Number_HealthBox <= 0) Set_Health_Button_Usable(false);
    GameManager* level = GameManager::Instance.get();
    // The value replaces the old health instead of adding to it, so healing cannot exceed the
    // profile's number.
    if (GameObject* player = level ? level->m_targetPlayer.get() : nullptr)
        if (Health* health = player->getComponent<Health>()) health->health = static_cast<float>(profile->m_Number_Health_Player);
}

void UI_Input::Show_Now_AI(int kills) {
    if (Text* t = m_Text_Now_AI.get()) t->text = std::to_string(kills);
}

void UI_Input::Show_Total_AI(int total) {
    if (Text* t = m_Text_Total_AI.get()) t->text = std::to_string(total);
}

void UI_Input::Set_Health_Button_Usable(bool usable) {
    if (Button* b = m_HealthButton.get()) b->setInteractable(usable);
}

}  // namespace sl
