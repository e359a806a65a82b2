#pragma once
// The numbers of a level that are not in the balance tables ("balance/levels.json"): the enemies'
// strength by difficulty and how waves grow with the level number. The values here are only the
// safe ones used when the file is missing or unreadable (every difficulty then plays as Hard).
namespace sl {

struct EnemyStrength {
    float damage = 30.0f;   // of one bullet at level 0
    int health = 100;       // at level 0
    float fireRate = 0.25f; // seconds between shots
};

struct LevelBalance {
    EnemyStrength easy, normal, hard;
    int minEnemiesInWave = 3;
    int maxEnemiesInWave = 5;     // exclusive: waves of min to max - 1
    int enemiesAtLevelStart = 5;  // level n has this many + n / levelsPerExtraEnemy
    int levelsPerExtraEnemy = 1;
    int levelsPerExtraHealth = 1;
    int levelsPerExtraDamage = 1;
    int rewardPerEnemy = 10;      // coins
};

}  // namespace sl
