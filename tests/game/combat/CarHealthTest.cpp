// The destructible vehicle: it burns below 50 hit points and explodes once below 0.
#include "CombatFixture.h"

#include "engine/core/ObjectTemplate.h"
#include "game/combat/CarHealth.h"

using namespace sl;
using sl::testing::CombatTest;

// Follows the hit points through 60, 45, -5 and -55, checking after each hit which child objects
// are shown.
TEST_F(CombatTest, AVehicleBurnsBelowFiftyAndExplodesOnceShowingItsBurntBody) {
    GameObject& car = engine.createObject("Car");
    CarHealth& health = car.addComponent<CarHealth>();
    health.health = 60;
    GameObject& fire = engine.createObject("Fire", &car.transform());
    GameObject& intact = engine.createObject("Intact", &car.transform());
    GameObject& burnt = engine.createObject("Burnt", &car.transform());
    GameObject& at = engine.createObject("ExplosionPoint", &car.transform());
    at.transform().setPosition({1, 2, 3});
    // Flames and burnt body start hidden, so finding them active later shows that CarHealth
    // switched them on.
    fire.setActive(false);
    burnt.setActive(false);
    int explosions = 0;
    // The template's callback runs for each copy made, so the counter gives the number of
    // explosions spawned.
    health.Emission = ObjectTemplate("Explosion", [&](GameObject&) { ++explosions; });
    health.Fire = &fire;
    health.DefaultSkin = &intact;
    health.BurntSkin = &burnt;
    health.SpawnPosition = &at;

    health.Takedamage(15);
    step(0.02f);
    EXPECT_TRUE(fire.activeSelf()) << "45 hit points: burning";
    EXPECT_FALSE(health.Exploded);
    EXPECT_TRUE(intact.activeSelf());
    // 45 - 50 leaves -5, below zero, which sets off the explosion at SpawnPosition.
    health.Takedamage(50);
    step(0.02f);
    EXPECT_TRUE(health.Exploded);
    EXPECT_EQ(explosions, 1);
    GameObject* blast = engine.findObject("Explosion");
    ASSERT_TRUE(blast);
    EXPECT_NEAR((blast->transform().position() - Vector3{1, 2, 3}).magnitude(), 0.0f, 1e-5f);
    step(0.02f);
    EXPECT_TRUE(burnt.activeSelf());
    EXPECT_FALSE(intact.activeSelf());
    health.Takedamage(50);
    step(0.02f, 3);
    EXPECT_EQ(explosions, 1) << "a vehicle explodes once";
    // Damage is still subtracted from the wreck, -5 - 50 = -55, but Exploded keeps a second blast
    // from being spawned.
    EXPECT_FLOAT_EQ(health.health, -55);
}
