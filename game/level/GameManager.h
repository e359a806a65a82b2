#pragma once
// The level controller: puts the soldier in use into the level, drives level banner, wave banner
// and waves until every wave is beaten, decides the difficulty and reward of the win, and starts
// the next level of the map in the same scene. Other level components reach the player, the
// dialogs, the wave manager and the level screen through it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class AIMng;
class CameraRig;
class DialogCanvas;
class GameObject;
class Health;
class Restocker;
class UI_Input;

class GameManager : public Component {
public:
    static inline Ref<GameManager> Instance;

    Ref<GameObject> m_2D_Radar;
    Ref<UI_Input> m_UI_Input;
    Ref<DialogCanvas> m_Dialog_Canvas;
    Ref<AIMng> m_AIMng;
    Ref<CameraRig> m_CameraRig;
    Ref<GameObject> m_targetPlayer;
    Ref<GameObject> m_targetStartPos;
    Ref<GameObject> m_Character_Sol_1;
    Ref<GameObject> m_Character_Sol_2;
    float m_Time_Start = 0;

    void Init();
    void ActiveWave();
    void Fun_Check_End_Wave();
    void Fuc_End_Level();
    // The player is down: the death dialog, paying for the kills so far, with a revive on offer
    // when a rewarded ad is ready.
    void Func_Player_Died();

    // Make a player model and a health box report to the live level (if any).
    static void Listen_To_Player(Health& player);
    static void Listen_To_Health_Box(Restocker& box);

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;
    // The level number and difficulty being played, and the player in use.
    void describeState(StateOut& out) const override;

private:
    void showLevelBanner();
    void moveToStartPoint();
    void setPlayerFullHealth();
    bool duplicate_ = false;
};

}  // namespace sl
