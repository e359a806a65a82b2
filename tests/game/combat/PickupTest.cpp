/*
 * Walks characters into a pickup box and checks who may take it and what follows. The player's
 * entry raises the box count in the profile and in the preference store, plays the sound, calls
 * the callback and puts the box away under the pool. An enemy, or a box of the bullet kind,
 * changes nothing.
 */
#include "PiecesFixture.h"

#include "content/scenes/ProfileObject.h"
#include "engine/core/TextAssets.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/Restocker.h"
#include "game/profile/GameSetting.h"

#include <filesystem>

namespace sl::testing {
namespace {

class PickupTest : public CombatPiecesTest {
protected:
    TextAssets assets{{std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"}};
    Restocker* box = nullptr;
    ObjectPolling* pool = nullptr;
    int picked = 0;

    void SetUp() override {
        CombatPiecesTest::SetUp();
        engine.setService<TextAssets>(&assets);
        // The stored count and the services come before the profile object, which starts from
        // them; the tests count on beginning with 2.
        store.setInt("HealthBox", 2);
        createProfileObject(engine);
        pool = &engine.createObject("ObjectPool").addComponent<ObjectPolling>();
        GameObject& o = engine.createObject("HealthBox");
        o.transform().setPosition({0, 0, 0});
        o.addComponent<SphereCollider>(0.8f, Vector3{0, 0.4f, 0}).setTrigger(true);
        box = &o.addComponent<Restocker>();
        box->m_Sound_Pickup = clip("pickup");
        box->m_On_Picked = [this] { ++picked; };
        engine.runFrames(2);
    }
    // The move of 4 takes a character from z = -4 to the middle of the box's trigger at the
    // origin, and the frames after it let the entry be noticed.
    void walkIn(Health& who) {
        who.getComponent<CharacterController>()->move({0, 0, 4});
        engine.runFrames(2);
    }
};

TEST_F(PickupTest, AnEnemyWalkingIntoTheBoxLeavesItWhereItIs) {
    walkIn(character("Enemy", "AI", {0, 0, -4}));
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(GameSetting::Instance->m_Number_HealthBox, 2);
    EXPECT_EQ(picked, 0);
}

TEST_F(PickupTest, ThePlayerTakesOneBoxStoredAtOnceAndTheBoxGoesBackToThePool) {
    walkIn(character("Player", "Player", {0, 0, -4}));
    EXPECT_EQ(GameSetting::Instance->m_Number_HealthBox, 3);
    EXPECT_EQ(store.getInt("HealthBox"), 3);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(audio.playCount("pickup"), 1);
    EXPECT_FALSE(box->gameObject().activeSelf());
    // The box was made at the top of the scene and not by the pool, so the new parent shows that
    // the pickup itself moved it there.
    EXPECT_EQ(box->transform().parent(), &pool->transform());
}

TEST_F(PickupTest, ABulletPickupDoesNothing) {
    box->TypeOfRestalk = TypeStock::Bullet;
    walkIn(character("Player", "Player", {0, 0, -4}));
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(store.getInt("HealthBox"), 2);
}

}  // namespace
}  // namespace sl::testing
