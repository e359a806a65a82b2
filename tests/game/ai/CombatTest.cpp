// The enemy's fight: when it aims and fires, shots released in the gun's shooting state, what a shot
// does to the player, to other soldiers, to loose bodies, and an empty gun.
#include "AiFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/AISight.h"
#include "game/combat/CarHealth.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/SurfaceType.h"
#include "game/combat/WeaponInfo.h"

using namespace sl;
using sl::testing::AiTest;

namespace {

// The soldier stands at (-10, 0, -10) facing +Z and the tests place their targets straight ahead
// at x = -10, so a shot travels along one line. What it struck is read from the pool, by counting
// the active effects with a given tag.
class CombatTest : public AiTest {
protected:
    ZarnAI_Brain* brain = nullptr;
    WeaponInfo* gun = nullptr;
    ObjectPolling* pool = nullptr;

    void SetUp() override {
        AiTest::SetUp();
        buildYard(false);
        GameObject& poolObject = engine.createObject("ObjectPool");
        // The pool and its effects are set up before the soldier exists, so they are ready before
        // any shot can ask for one.
        pool = &poolObject.addComponent<ObjectPolling>();
        pool->itemsToPool.push_back({2, effectTemplate("Blood"), "Blood", false});
        pool->itemsToPool.push_back({2, effectTemplate("ConcreteImpact"), "ConcreteImpact", false});
        pool->itemsToPool.push_back({2, effectTemplate("MetalImpact"), "MetalImpact", false});
        brain = &soldier({-10, 0, -10});
        brain->wanderTimer = 1000;
        // The sight is off: these cases grant or withhold the permission to fire themselves.
        brain->gameObject().getComponentInChildren<AISight>()->setEnabled(false);
        gun = brain->Gun->getComponent<WeaponInfo>();
        // Fixed numbers that the expectations below are worked out from: 6 damage, one shot every
        // 0.5 s, 30 rounds.
        gun->Damage = 6;
        gun->fireRate = 0.5f;
        gun->Totalammo = gun->AmmoLeft = 30;
    }
    // The gun out of the hand, held still 1.3 m up just before the soldier, so that the shot goes
    // exactly where the gun's own aiming turns it: 1 m above the target.
    void holdGunStill() {
        // The hand goes first, because a gun that still has one is put back into it and would not
        // stay where it is placed here.
        brain->HandPosition.reset();
        brain->Gun->transform().setParent(nullptr, true);
        brain->Gun->transform().setPosition(brain->transform().position() + Vector3{0, 1.3f, 0.6f});
    }
    // Layer 2 put in (or out of) the shooting state, with the "Fire" that keeps it there.
    void shootingState(bool on) {
        // The animator's "Fire" follows the brain's fireMode, so a test that wants shots must call
        // engage() as well.
        brain->anim->setBool("Fire", on);
        brain->anim->play(on ? "Shoot Rifle" : "Empty", 2);
    }
    // A soldier allowed to fire, aiming at `target`.
    void engage(GameObject& target) {
        // A target alone makes the soldier aim; hasTarget is the permission to fire, normally
        // given by the sight.
        brain->Target = &target;
        brain->hasTarget = true;
    }
    int activeWithTag(const char* tag) {
        int n = 0;
        for (const Ref<GameObject>& o : pool->pooledObjects)
            if (o && o->activeSelf() && o->tag() == tag) ++n;
        return n;
    }
    GameObject& playerAt(const Vector3& at) {
        GameObject& p = createPlayerCharacter(engine, "Player", *palette, "soldier");
        // Placed while still off, so that its first active frame already finds it in the line of
        // fire.
        p.transform().setPosition(at);
        p.setActive(true);
        return p;
    }
};

}  // namespace

TEST_F(CombatTest, ATargetAtExactlyTheShootingRangeIsOutOfRangeUnlessTheSoldierAttacksFromItsPost) {
    // From z = -10 to 30 is exactly 40 m, and the range test is strict: 40 < 40 fails, while the
    // 39.9 m tried later passes.
    GameObject& target = marker("target", {-10, 0, 30});  // 40 m ahead
    engage(target);
    engine.runFrames(2);
    EXPECT_TRUE(brain->aimMode);
    EXPECT_FALSE(brain->fireMode);
    // Attacking from its post lifts the range limit, so the same distance now lets it fire.
    brain->m_isAttackOnPos = true;
    engine.step(kDt);
    EXPECT_TRUE(brain->fireMode);

    brain->m_isAttackOnPos = false;
    target.transform().setPosition({-10, 0, 29.9f});
    engine.step(kDt);
    EXPECT_TRUE(brain->fireMode) << "just inside the range, with permission";
}

TEST_F(CombatTest, InRangeWithoutPermissionOrDuringAReloadItAimsButDoesNotFire) {
    GameObject& target = marker("target", {-10, 0, 5});
    brain->Target = &target;  // hurt from outside its view: no permission from the sight
    engine.runFrames(2);
    EXPECT_TRUE(brain->aimMode);
    EXPECT_FALSE(brain->fireMode);

    brain->hasTarget = true;
    engine.runFrames(2);
    EXPECT_TRUE(brain->fireMode);
    brain->anim->setFloat("BZWep", 1);  // what the reload clip writes
    engine.step(kDt);
    EXPECT_FALSE(brain->fireMode);

    // hasTarget is still true here, so this shows that permission without a target leads to
    // neither aiming nor firing.
    brain->Target.reset();
    brain->anim->setFloat("BZWep", 0);
    engine.step(kDt);
    EXPECT_FALSE(brain->aimMode);
    EXPECT_FALSE(brain->fireMode);
}

TEST_F(CombatTest, AShotAtThePlayerDealsHalfTheGunsDamagePlusTheHitBoxBonusAndBleeds) {
    GameObject& player = playerAt({-10, 0, -2});
    Health& health = *player.getComponent<Health>();
    // The player needs a frame of its own before the shot, so that its health is running and it
    // counts as alive.
    engine.step(kDt);
    ASSERT_TRUE(health.alive);
    engage(player);  // aimed 1 m above its feet: the body
    holdGunStill();
    shootingState(true);
    engine.step(kDt);
    // The body's hit box adds nothing, so 6 x 0.5 = 3 comes off the 100.
    EXPECT_FLOAT_EQ(health.health, 97.0f) << "6 x 0.5 + 0";
    EXPECT_FLOAT_EQ(brain->damage, 3.0f);
    EXPECT_EQ(gun->AmmoLeft, 29);
    EXPECT_EQ(activeWithTag("Blood"), 1);
    EXPECT_EQ(activeWithTag("ConcreteImpact"), 0);
    EXPECT_LT(gun->currentRecoilZPos, 0.0f);

    // The next shot waits for the rate of fire: 0.5 s.
    engine.runSeconds(0.45f);
    EXPECT_EQ(gun->AmmoLeft, 29);
    engine.runSeconds(0.1f);
    // 0.55 s after the first shot there has been time for one more, which takes another 3 from the
    // player.
    EXPECT_EQ(gun->AmmoLeft, 28);

    GameObject& head = marker("head", {-10, 0.68f, -2});  // aimed 1 m above it: the head, 25 more
    // The marker has no health of its own. It only steers the gun to 1.68 m, and the damage goes
    // to whatever the shot meets, here the player's head.
    brain->Target = &head;
    engine.runSeconds(0.5f);
    // The first hit left 97, the second took 3 and the head takes 3 + 25 = 28, which leaves 66.
    EXPECT_FLOAT_EQ(health.health, 97.0f - 3.0f - 28.0f);
}

TEST_F(CombatTest, ADeadPlayerStillBleedsButTakesNoMoreDamage) {
    GameObject& player = playerAt({-10, 0, -2});
    Health& health = *player.getComponent<Health>();
    engine.step(kDt);
    health.health = 0;
    // alive is worked out from the health once a frame, so it turns false only after this step.
    engine.step(kDt);
    ASSERT_FALSE(health.alive);
    engage(player);
    holdGunStill();
    shootingState(true);
    engine.step(kDt);
    EXPECT_FLOAT_EQ(health.health, 0.0f);
    EXPECT_EQ(activeWithTag("Blood"), 1);
    EXPECT_EQ(gun->AmmoLeft, 29) << "the round is spent all the same";
}

TEST_F(CombatTest, EnemiesNeverHurtEachOtherTheShotStrikesLikeAWall) {
    ZarnAI_Brain& other = soldier({-10, 0, -2});
    other.wanderTimer = 1000;
    const float before = other.health->health;
    engage(other.gameObject());
    holdGunStill();
    shootingState(true);
    engine.step(kDt);
    EXPECT_EQ(gun->AmmoLeft, 29);
    EXPECT_FLOAT_EQ(other.health->health, before);
    EXPECT_EQ(other.Target.get(), nullptr) << "not turned on anyone";
    EXPECT_EQ(activeWithTag("Blood"), 0);
    ASSERT_EQ(activeWithTag("ConcreteImpact"), 1);
    for (const Ref<GameObject>& o : pool->pooledObjects)
        if (o && o->activeSelf()) {
            // The impact lies 0.2 m in front of the other soldier's centre at z = -2, on the side
            // facing the shooter.
            EXPECT_NEAR(o->transform().position().z, -2.2f, 0.05f) << "on the hit box";
        }
}

TEST_F(CombatTest, AShotPushesALooseBodyAndLeavesAnImpactOnIt) {
    GameObject& box = engine.createObject("crate");
    box.transform().setPosition({-10, 1.3f, -5});
    box.addComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
    RigidBody& body = box.addComponent<RigidBody>(5.0f);
    // Without gravity the crate stays at the height of the shot, 0.3 + 1 = 1.3 m.
    body.setAffectedByGravity(false);
    engine.step(kDt);
    engage(marker("target", {-10, 0.3f, -5}));
    holdGunStill();
    shootingState(true);
    // The extra frames let the push show in the velocity, yet are too few for a second shot, so
    // one impact is still the right count.
    engine.runFrames(3);
    EXPECT_GT(body.velocity().z, 0.5f) << "pushed away from the soldier";
    EXPECT_EQ(activeWithTag("ConcreteImpact"), 1);
}

TEST_F(CombatTest, AVehicleTakesTheGunsFullDamageAndShowsItsSurfacesImpact) {
    GameObject& car = engine.createObject("car");
    car.transform().setPosition({-10, 1, -4});
    car.addComponent<BoxCollider>(Vector3{2, 2, 1});
    CarHealth& vehicle = car.addComponent<CarHealth>();
    car.addComponent<SurfaceType>(Surface::metal);
    engine.step(kDt);
    engage(marker("target", {-10, 0, -4}));
    holdGunStill();
    shootingState(true);
    engine.step(kDt);
    EXPECT_FLOAT_EQ(vehicle.health, 94.0f) << "6, without the soldier's 0.5";
    // damage keeps what the last shot dealt: 6 here, against 3 for a hit on the player.
    EXPECT_FLOAT_EQ(brain->damage, 6.0f);
    EXPECT_EQ(activeWithTag("MetalImpact"), 1);
    EXPECT_EQ(activeWithTag("ConcreteImpact"), 0);
    EXPECT_NE(gun->XRotation, 0.0f) << "the shot sprays";
}

TEST_F(CombatTest, AnEmptyGunClicksAtTheRateOfFireAndFiresNothing) {
    GameObject& player = playerAt({-10, 0, -2});
    Health& health = *player.getComponent<Health>();
    engine.step(kDt);
    gun->AmmoLeft = 0;
    // With rounds in reserve the soldier could reload and then fire, which would hide the empty
    // gun.
    gun->megazine = 0;  // nothing to reload with
    engage(player);
    holdGunStill();
    shootingState(true);
    engine.step(kDt);
    // A click moves nextFire on just as a shot would, which is how the clicks are counted here.
    const float firstClick = gun->nextFire;
    EXPECT_NEAR(firstClick, engine.time().time + 0.5f, 0.001f);
    // 0.55 s is long enough for one more click and too short for two.
    engine.runSeconds(0.55f);
    EXPECT_NEAR(gun->nextFire, firstClick + 0.5f, 0.02f) << "one more click";
    EXPECT_FLOAT_EQ(health.health, 100.0f);
    EXPECT_EQ(gun->AmmoLeft, 0);
    EXPECT_EQ(activeWithTag("Blood"), 0);
}

TEST_F(CombatTest, OutsideTheShootingStateNoShotAndTheSprayIsReset) {
    GameObject& player = playerAt({-10, 0, -2});
    // Target, range and permission are all in order, so only the missing animator state can hold
    // the shot back.
    engage(player);
    holdGunStill();
    // Values other than zero, so that the reset can be seen.
    gun->XRotation = 3;
    gun->YRotation = -2;
    shootingState(false);
    engine.step(kDt);
    EXPECT_EQ(gun->AmmoLeft, 30);
    EXPECT_FLOAT_EQ(gun->XRotation, 0.0f);
    EXPECT_FLOAT_EQ(gun->YRotation, 0.0f);
}

TEST_F(CombatTest, TheGunIsHeldInTheHand) {
    engine.runFrames(2);
    ASSERT_TRUE(brain->HandPosition);
    // Both the parent and the position are checked, since a child can still sit at an offset from
    // the hand.
    EXPECT_EQ(brain->Gun->transform().parent(), &brain->HandPosition->transform());
    EXPECT_LT(Vector3::distance(brain->Gun->transform().position(), brain->HandPosition->transform().position()), 1e-4f);
    EXPECT_EQ(gun->GunUser.get(), brain->Player.get()) << "the gun knows it is a soldier's";
}
