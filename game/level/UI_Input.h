#pragma once
// The level screen's enemy counters and the health button that spends a health box.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Button;
class Text;

class UI_Input : public Component {
public:
    Ref<Text> m_Text_Now_AI;
    Ref<Text> m_Text_Total_AI;
    Ref<Button> m_HealthButton;

    // Spends one health box: the player's health back to full.
    void Func_Click_Button_Health();

    void Show_Now_AI(int kills);
    void Show_Total_AI(int total);
    void Set_Health_Button_Usable(bool usable);
};

}  // namespace sl
