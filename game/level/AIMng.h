#pragma once
// The wave manager: how many enemies a level has, how they split into waves, their health, damage
// and rate of fire by difficulty and level number (the numbers of "balance/levels.json", set by the
// level scene and read at creation); spawns each wave from the pool at distinct spawn points and
// counts kills.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <map>
#include <vector>

namespace sl {

class GameObject;
class Health;

class AIMng : public Component {
public:
    int m_Now_Number_Wave = 0;
    int m_number_Max_AI_In_Wave = 5;
    int m_number_Min_AI_In_Wave = 3;
    int m_number_AI_Level_Start = 5;
    int m_number_Level_Add_AI = 1;
    int m_number_Level_Add_Health = 1;
    int m_number_Level_Add_Damage = 1;
    int m_number_Start_Health = 100;
    float m_number_Start_Damage = 30.0f;
    int m_number_Reward_One_AI = 10;
    int m_number_Max_Wave = 0;
    int m_number_Now_AI_In_Wave = 0;
    int m_Int_Total_AIs = 0;
    int m_Int_Kill_Number = 0;
    std::vector<Ref<GameObject>> m_Trans_PointSpawn;
    std::map<int, int> m_Dic_Number_Ways_And_AI;

    void Init_SetUp_Level(int number_level);
    void SetUp_Wave(int numberAI);
    void ActiveWave(int numberWave);
    void Func_Show_AI_Shooted();
    // One enemy of the wave is out of play; true when it was the wave's last.
    bool Count_Off_Enemy();
    // What the player is paid for the kills so far, and for winning with `multiplier`.
    int Kill_Reward() const { return m_Int_Kill_Number * m_number_Reward_One_AI; }
    int Win_Reward(int multiplier) const { return multiplier * m_Int_Total_AIs * m_number_Reward_One_AI; }

    // Makes a level enemy report to the level: it turns on the player when hurt; its death counts
    // a kill, may drop a health box and sends it out of play 5 seconds later; leaving play counts
    // it off its wave. Outside a level (the tutorial) its death goes to the tutorial.
    static void Listen_To_Enemy(Health& enemy);

    int nowHealth() const { return m_number_Now_Health; }
    float nowDamage() const { return m_number_Now_Damage; }
    float startFireRate() const { return m_Start_FireRate; }

    void onCreate() override;
    // The wave out now (1 for the first, 0 before it), the waves in all, the enemies left in this
    // wave, the level's enemy total, the kills so far and the strength of this level's enemies.
    void describeState(StateOut& out) const override;

private:
    void showTotal(int total);
    void showKills(int kills);

    int m_number_Now_Health = 0;
    float m_number_Now_Damage = 0;
    float m_Start_FireRate = 0.25f;
};

}  // namespace sl
