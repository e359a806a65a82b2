/*
 * Plans a level's enemies, splits them into waves and puts each wave on the field. onCreate takes
 * the base strength from the difficulty, Init_SetUp_Level raises it for the level and has
 * SetUp_Wave divide the total, and ActiveWave then spawns one planned wave; they have to run in
 * that order. Afterwards the handlers set by Listen_To_Enemy drive play: a hurt enemy gets its
 * target, a dead one counts as a kill, and one that leaves play prompts the check for the wave's
 * end. Kills and enemies left in the wave are separate counts.
 */
#include "game/level/AIMng.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/Health.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/GameManager.h"
#include "game/level/GuideGameScene.h"
#include "game/level/OnPosAttack.h"
#include "game/level/UI_Input.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameSetting.h"

#include <algorithm>

namespace sl {

void AIMng::onCreate() {
    // The enemies' strength for the difficulty played ("balance/levels.json").
    GameSetting* profile = GameSetting::Instance.get();
    // Without a profile the level is played as Easy.
    const GameLevel difficulty = profile ? profile->m_Type_LevelGame : GameLevel::Easy;
    const LevelBalance& balance = GameCatalog::of(engine()).levels;
    const EnemyStrength& strength = difficulty == GameLevel::Easy     ? balance.easy
                                    : difficulty == GameLevel::Normal ? balance.normal
                                                                      : balance.hard;
    m_number_Start_Damage = strength.damage;
    m_number_Start_Health = strength.health;
    m_Start_FireRate = strength.fireRate;
}

// Strength grows in whole steps, because the division drops the remainder: at level 7 with
// m_number_Level_Add_AI 3, two enemies are added. A divisor below 1 adds nothing.
void AIMng::Init_SetUp_Level(int number_level) {
    // A divisor below 1 would divide by zero; the scene must not set one, but never crash on it.
    auto divide = [](int a, int b) { return b >= 1 ? a / b : a; };
    SetUp_Wave(m_number_AI_Level_Start + divide(number_level, m_number_Level_Add_AI));
    m_number_Now_Health = m_number_Start_Health + divide(number_level, m_number_Level_Add_Health);
    m_number_Now_Damage = m_number_Start_Damage + static_cast<float>(divide(number_level, m_number_Level_Add_Damage));
    showKills(0);
}

// Cuts the total into waves numbered from 0 without gaps, the numbers ActiveWave looks up. If
// m_number_AI_Level_Start is 5, a total of 12 with two draws of 4 gives waves of 4, 4 and 4. A
// total of 0 or less leaves no waves.
void AIMng::SetUp_Wave(int numberAI) {
    showTotal(numberAI);
    m_Now_Number_Wave = 0;
    m_Int_Total_AIs = numberAI;
    m_Int_Kill_Number = 0;
    m_Dic_Number_Ways_And_AI.clear();
    int remaining = numberAI;
    int wave = 0;
    while (remaining > 0) {
        // A remainder this small becomes the last wave whole, with no further draw.
        if (remaining <= m_number_AI_Level_Start) {
            m_Dic_Number_Ways_And_AI[wave] = remaining;
            break;
        }
        int size = engine().random().range(m_number_Min_AI_In_Wave, m_number_Max_AI_In_Wave);
        // A wave of 0 would never end the loop (bounds set so that the range is empty or 0).
        if (size < 1) size = 1;
        m_Dic_Number_Ways_And_AI[wave] = size;
        remaining -= size;
        ++wave;
    }
    m_number_Max_Wave = static_cast<int>(m_Dic_Number_Ways_And_AI.size());
}

void AIMng::ActiveWave(int numberWave) {
    auto it = m_Dic_Number_Ways_And_AI.find(numberWave);
    // A wave number that was not planned gives an empty wave.
    int count = it == m_Dic_Number_Ways_And_AI.end() ? 0 : it->second;
    const int points = static_cast<int>(m_Trans_PointSpawn.size());
    // Each enemy needs a spawn point of its own, and drawing unused points would never end once
    // they run out: a wave larger than the spawn points is cut to their number.
    if (count > points) {
        Log::error("wave {}: {} enemies but only {} spawn points; the wave is cut to {}", numberWave + 1, count, points,
                   points);
        count = points;
    }
    m_number_Now_AI_In_Wave = count;
    ObjectPolling* pool = ObjectPolling::SharedInstance.get();
    std::vector<bool> used(static_cast<std::size_t>(points), false);
    int spawned = 0;
    for (int i = 0; i < count; ++i) {
        GameObject* enemy = pool ? pool->GetPooledObject("AI") : nullptr;
        if (!enemy) break;
        // Health, damage and fire rate are written at every spawn, so a pooled enemy does not
        // carry over values from an earlier wave or level.
        if (Health* health = enemy->getComponent<Health>()) health->health = static_cast<float>(m_number_Now_Health);
        enemy->transform().setParent(&transform(), true);
        ZarnAI_Brain* brain = enemy->getComponent<ZarnAI_Brain>();
        if (brain && brain->Gun)
            if (WeaponInfo* gun = brain->Gun->getComponent<WeaponInfo>()) {
                gun->Damage = m_number_Now_Damage;
                gun->fireRate = m_Start_FireRate;
            }
        int index;
        // Draws again until it meets an unused point. It can end because count is at most the
        // number of points, so at least one is still free for each enemy.
        do {
            index = engine().random().range(0, points);
        } while (used[static_cast<std::size_t>(index)]);
        used[static_cast<std::size_t>(index)] = true;
        GameObject* point = m_Trans_PointSpawn[static_cast<std::size_t>(index)].get();
        if (point) enemy->transform().setPosition(point->transform().position());
        if (brain) {
            OnPosAttack* flag = point ? point->getComponent<OnPosAttack>() : nullptr;
            // Assigned either way, so an enemy placed at a point without OnPosAttack loses a flag
            // set at an earlier spawn.
            brain->m_isAttackOnPos = flag && flag->m_OnPosAttack;
            // The enemy starts with no target from a former use; being hurt gives it the player
            // through onHurt.
            brain->Target.reset();
        }
        // Switched on last, once its strength, place and target are settled.
        enemy->setActive(true);
        ++spawned;
    }
    // Enemies the pool could not give would never be counted off: the wave holds the ones spawned.
    if (spawned < count) {
        Log::error("wave {}: the pool gave {} of {} enemies; the wave goes on with {}", numberWave + 1, spawned, count,
                   spawned);
        m_number_Now_AI_In_Wave = spawned;
    }
}

void AIMng::Func_Show_AI_Shooted() {
    m_Int_Kill_Number += 1;
    showKills(m_Int_Kill_Number);
}

// Takes one enemy off the wave and tells whether it was the last. Call it once per enemy, since
// each call lowers the count: in a wave of 3 the third call returns true.
bool AIMng::Count_Off_Enemy() {
    m_number_Now_AI_In_Wave -= 1;
    return m_number_Now_AI_In_Wave <= 0;
}

namespace {

// One enemy in ten leaves a health box where it fell, unless it was attacking from its place.
void dropHealthBox(Health& enemy) {
    ZarnAI_Brain* brain = enemy.getComponent<ZarnAI_Brain>();
    const bool attackOnPos = brain && brain->m_isAttackOnPos;
    if (enemy.engine().random().range(0, 10) != 0 || attackOnPos) return;
    if (ObjectPolling* pool = ObjectPolling::SharedInstance.get())
        if (GameObject* box = pool->GetPooledObject("HealthBox")) {
            box->setActive(true);
            box->transform().setPosition(enemy.transform().position());
        }
}

}  // namespace

// The handlers capture nothing and look up GameManager at each event, so they hold no pointer to
// this object or to a level that may be gone.
void AIMng::Listen_To_Enemy(Health& enemy) {
    enemy.onHurt = [](Health& hurt) {
        if (ZarnAI_Brain* brain = hurt.getComponent<ZarnAI_Brain>())
            if (GameManager* level = GameManager::Instance.get()) brain->Target = level->m_targetPlayer;
    };
    enemy.onDied = [](Health& dead) {
        GameManager* level = GameManager::Instance.get();
        if (!level) {
            // With no GameManager the guide scene takes over the death entirely: no kill is shown,
            // no box dropped and no departure scheduled here.
            GuideGameScene::Func_Enemy_Died(dead);
            return;
        }
        if (AIMng* waves = level->m_AIMng.get()) waves->Func_Show_AI_Shooted();
        // Done at the moment of death, while the body still lies where it fell; leaving play is
        // put off by 5 seconds.
        dropHealthBox(dead);
        dead.leavePlayIn(5.0f);
    };
    enemy.onLeftPlay = [](Health&) {
        if (GameManager* level = GameManager::Instance.get()) level->Fun_Check_End_Wave();
    };
}

// Does nothing when there is no level or no screen, so waves can be set up without either.
void AIMng::showTotal(int total) {
    GameManager* level = GameManager::Instance.get();
    if (UI_Input* screen = level ? level->m_UI_Input.get() : nullptr) screen->Show_Total_AI(total);
}

void AIMng::showKills(int kills) {
    GameManager* level = GameManager::Instance.get();
    if (UI_Input* screen = level ? level->m_UI_Input.get() : nullptr) screen->Show_Now_AI(kills);
}

void AIMng::describeState(StateOut& out) const {
    out.add("wave", m_Now_Number_Wave);
    out.add("waves", m_number_Max_Wave);
    out.add("enemiesLeft", m_number_Now_AI_In_Wave);
    out.add("enemiesTotal", m_Int_Total_AIs);
    out.add("kills", m_Int_Kill_Number);
    out.add("enemyHealth", m_number_Now_Health);
    out.add("enemyDamage", m_number_Now_Damage);
}

}  // namespace sl
