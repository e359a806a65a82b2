// The player's shots: pacing by the rate of fire under "FireFree", the hit rules (characters through
// their hit boxes, vehicles, loose bodies, impact effects by surface), the recoil and the refill.
#include "CombatFixture.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/CarHealth.h"
#include "game/combat/ObjectPolling.h"
#include "game/combat/SurfaceType.h"

#include "engine/render/ParticleSystem.h"

#include <optional>
#include <string>

using namespace sl;
using sl::testing::CombatTest;

namespace {

// Adds an effect pool, a player with one gun of 25 damage and 30 rounds, and helpers to fire and
// to find the effect a shot left. FireFree on the animator serves as the trigger.
struct FiringTest : CombatTest {
    Player player{};
    WeaponInfo* gun = nullptr;
    ObjectPolling* pool = nullptr;
    int kills = 0;

    void SetUp() override {
        CombatTest::SetUp();
        // A pool with a few copies of each effect (plain tagged objects).
        GameObject& p = engine.createObject("Pool");
        pool = &p.addComponent<ObjectPolling>();
        for (const char* tag : {"Blood", "BrickEffect", "MetalImpact", "WoodImpact", "WaterImpact", "GlassImpactEffect",
                                "DirtImpact", "ConcreteImpact"}) {
            std::string t = tag;
            // The tag is captured by value because the template is kept in the pool's list after
            // this loop variable is gone.
            pool->itemsToPool.push_back({2, ObjectTemplate(t, [t](GameObject& o) { o.setTag(t); }), t, false});
        }
        player = makePlayer([&](GameObject& root, WeaponControl& c) {
            // The gun must be made inside this callback, as the slots are filled before the batch
            // ends. Both slots share one gun, so the same one fires whichever slot is in use.
            gun = &makeGun(root, "UZI", WeaponType::Rifle);
            c.Pistol = &gun->gameObject();
            c.Rifle = &gun->gameObject();
        });
        // The muzzle at chest height, shooting down +Z.
        gun->transform().setLocalPosition({0, 1.2f, 0.5f});
        gun->GunUser.reset();  // no aim turn: the muzzle keeps facing +Z
        gun->fireRate = 0.1f;
        gun->Damage = 25;
        gun->AmmoLeft = gun->Totalammo = 30;
        gun->recoilAmount = 0.05f;
        gun->recoilRecoverTime = 0.1f;
        // Counts the kill callbacks; tests that fire several times set the counter back to zero
        // themselves.
        player.guns->GotAKill = [this] { ++kills; };
        // One frame lets the pool and the weapon components start before a test touches them.
        step(0.04f);
    }
    void trigger(bool on) { player.anim->setFloat("FireFree", on ? 1.0f : 0.0f); }
    // Fires exactly one shot and settles.
    void shoot() {
        // Clearing nextFire removes any wait left from an earlier shot. A single frame of 0.04 is
        // shorter than the fire rate of 0.1, so no second round can follow.
        gun->nextFire = 0;
        trigger(true);
        step(0.04f);
        trigger(false);
    }
    // Returns the first active copy, so effects left over from an earlier shot have to be switched
    // off before the next check. Entries whose object is gone are skipped.
    GameObject* activeWithTag(const char* tag) {
        for (const Ref<GameObject>& o : pool->pooledObjects)
            if (o && o->activeSelf() && o->compareTag(tag)) return o.get();
        return nullptr;
    }
};

}  // namespace

// After a shot the next is due 0.1 seconds later. Frames at 0.04 and 0.08 are too early and the
// one at 0.12 fires, so the real spacing is 0.12 seconds.
TEST_F(FiringTest, ShotsComeEveryThirdFrameAtATenthOfASecondWithFramesOfFourHundredths) {
    trigger(true);
    std::vector<int> shotFrames;
    for (int frame = 0; frame < 10; ++frame) {
        const int before = gun->AmmoLeft;
        step(0.04f);
        if (gun->AmmoLeft < before) shotFrames.push_back(frame);
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{0, 3, 6, 9}));
}

TEST_F(FiringTest, AtOrBelowHalfFireFreeNoRoundIsSpentAndTheSprayReadsZero) {
    // Starting from nonzero spray values shows that they are actively reset, not merely left
    // untouched.
    gun->XRotation = gun->YRotation = 3;
    player.anim->setFloat("FireFree", 0.5f);
    // 0.2 seconds is twice the fire rate, so a gun that could fire would have done so.
    step(0.04f, 5);
    EXPECT_EQ(gun->AmmoLeft, 30);
    EXPECT_EQ(gun->XRotation, 0.0f);
    EXPECT_EQ(gun->YRotation, 0.0f);
    player.anim->setFloat("FireFree", 0.51f);
    step(0.04f);
    EXPECT_EQ(gun->AmmoLeft, 29);
}

TEST_F(FiringTest, ABlockedAimNeverFires) {
    // FireFree is fully on in this test, so the blocked aim alone holds the shot back.
    player.guns->BlockedAim = true;
    trigger(true);
    step(0.04f, 5);
    EXPECT_EQ(gun->AmmoLeft, 30);
}

TEST_F(FiringTest, AnEmptyGunClicksAtTheRateOfFireAndSpendsNothing) {
    gun->AmmoLeft = 0;
    // With no spare magazines either, a reload cannot bring rounds back during the test.
    gun->megazine = 0;
    trigger(true);
    step(0.04f);
    const float next = gun->nextFire;
    // The empty click moves nextFire on just as a shot does, which paces the sound, while the
    // recoil stays at zero.
    EXPECT_NEAR(next, engine.time().time + 0.1f, 1e-4f);
    EXPECT_EQ(gun->AmmoLeft, 0);
    EXPECT_EQ(gun->currentRecoilZPos, 0.0f);
}

// The kill callback and death use different limits: 26 - 25 leaves 1, which reports a kill
// although the character is still alive after the next frame. At 10 - 25 = -15 both agree.
TEST_F(FiringTest, DamageIsTheGunsPlusTheHitBoxBonusAndAKillSoundsAtOneHitPoint) {
    struct Case { float health; float bonus; float after; int kills; };
    const Case cases[] = {
        {100, 40, 35, 0},   // 25 + 40
        {26, 0, 1, 1},      // exactly 1 left: the kill sound, but still alive
        {10, 0, -15, 1},
    };
    for (const Case& c : cases) {
        Enemy e = makeEnemy({0, 0, 10}, c.health, c.bonus);
        step(0.04f);  // alive on its first frame
        kills = 0;
        shoot();
        EXPECT_FLOAT_EQ(e.health->health, c.after);
        EXPECT_EQ(kills, c.kills);
        // The reported damage is the gun's own 25 and leaves out the hit box bonus, even in the
        // case that takes 65.
        EXPECT_FLOAT_EQ(player.guns->lastDamage(), 25);
        EXPECT_TRUE(activeWithTag("Blood"));
        // The alive flag is checked a frame after the hit, once Health has had an update to work
        // it out.
        step(0.04f);
        EXPECT_EQ(e.health->alive, c.after >= 1) << "alive at exactly 1";
        // Removes the target and hides all effects, so the next case can neither hit the old enemy
        // nor find its blood.
        engine.destroy(*e.root);
        for (const Ref<GameObject>& o : pool->pooledObjects) o->setActive(false);
        step(0.04f);
    }
}

TEST_F(FiringTest, ADeadCharacterStillBleedsButTakesNoDamage) {
    Enemy e = makeEnemy({0, 0, 10}, 100);
    e.health->health = -5;  // dead before it ever lived
    step(0.04f);
    shoot();
    EXPECT_FLOAT_EQ(e.health->health, -5);
    EXPECT_TRUE(activeWithTag("Blood"));
    EXPECT_EQ(kills, 0);
}

TEST_F(FiringTest, ThePlayersOwnHitBoxesAreIgnoredCompletely) {
    // The muzzle behind the player's own body: the shot meets the player's hit box first.
    gun->transform().setLocalPosition({0, 1.2f, -2});
    // The enemy stands in the same line of fire behind the player, so it would lose health if the
    // ray passed through the player's box.
    Enemy e = makeEnemy({0, 0, 10});
    step(0.04f);
    shoot();
    EXPECT_FLOAT_EQ(player.health->health, 100);
    EXPECT_FLOAT_EQ(e.health->health, 100) << "the shot ends on the player's own hit box";
    EXPECT_FALSE(activeWithTag("Blood"));
    EXPECT_EQ(gun->AmmoLeft, 29) << "the round is spent all the same";
}

TEST_F(FiringTest, AVehicleThatIsAlsoAHitBoxTakesBothDamages) {
    Enemy e = makeEnemy({0, 0, 10});
    // CarHealth sits on the hit box object itself, so one ray finds both components: the car goes
    // from 60 to 35 and the character from 100 to 75.
    CarHealth& car = e.root->transform().findChild("HitBox")->gameObject().addComponent<CarHealth>();
    car.health = 60;
    step(0.04f);
    shoot();
    EXPECT_FLOAT_EQ(car.health, 35);
    EXPECT_FLOAT_EQ(e.health->health, 75);
}

TEST_F(FiringTest, ALooseCrateHitAtItsEdgeIsPushedAwayFromThePlayerNotAlongTheShot) {
    GameObject& crate = engine.createObject("Crate");
    crate.transform().setPosition({0.9f, 1.2f, 5});  // its left edge on the line of fire
    crate.addComponent<BoxCollider>(Vector3{2, 1, 1});
    RigidBody& body = crate.addComponent<RigidBody>(10.0f);
    // Without gravity the velocity measured later comes from the push alone.
    body.setAffectedByGravity(false);
    step(0.04f);
    shoot();
    step(0.04f);
    const Vector3 v = body.velocity();
    const Vector3 away = (Vector3{0.9f, 1.2f, 5} - player.root->transform().position()).normalized();
    ASSERT_GT(v.magnitude(), 0.1f);
    // The limit tells the two directions apart: the shot's own direction, straight along +Z, would
    // give a dot product of about 0.958 with this one.
    EXPECT_GT(Vector3::dot(v.normalized(), away), 0.99f);
    EXPECT_GT(v.x, 0.1f) << "sideways, which the shot along +Z would not give";
    EXPECT_TRUE(activeWithTag("ConcreteImpact"));
}

TEST_F(FiringTest, TheImpactEffectFollowsTheSurfaceAndSitsJustOffItFacingOut) {
    struct Case { std::optional<Surface> surface; const char* tag; };
    const Case cases[] = {{Surface::brick, "BrickEffect"}, {Surface::metal, "MetalImpact"}, {Surface::wood, "WoodImpact"},
                          {Surface::water, "WaterImpact"}, {Surface::glass, "GlassImpactEffect"},
                          {Surface::dirt, "DirtImpact"},   {std::nullopt, "ConcreteImpact"}};
    for (const Case& c : cases) {
        GameObject& w = wall({0, 1, 8.5f}, {4, 4, 1});
        // With no SurfaceType on the wall, the case without a surface must fall back to the
        // concrete effect.
        if (c.surface) w.addComponent<SurfaceType>(*c.surface);
        step(0.04f);
        shoot();
        GameObject* fx = activeWithTag(c.tag);
        ASSERT_TRUE(fx) << c.tag;
        // The wall's near face is at z 8, and the effect sits 0.01 in front of it, at 7.99, turned
        // back toward the shooter.
        EXPECT_NEAR(fx->transform().position().z, 8.0f - 0.01f, 1e-4f) << c.tag;
        EXPECT_GT(Vector3::dot(fx->transform().forward(), Vector3::back()), 0.9999f) << c.tag;
        fx->setActive(false);
        engine.destroy(w);
        step(0.04f);
    }
}

TEST_F(FiringTest, TheMuzzleFlashPlaysOnEveryShot) {
    GameObject& flash = gun->bulletspawn->transform().child(0)->gameObject();
    // Playing on enable is turned off, so a system found playing was started by the shot. The
    // second system is nested one level deeper to show that children are started too.
    ParticleSettings still;
    still.playOnEnable = false;
    ParticleSystem& a = flash.addComponent<ParticleSystem>(still);
    GameObject& inner = engine.createObject("Sparks", &flash.transform());
    ParticleSystem& b = inner.addComponent<ParticleSystem>(still);
    step(0.04f);
    EXPECT_FALSE(a.isPlaying());
    shoot();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(FiringTest, RecoilKicksTheAimPlacementsAndGlidesBack) {
    GameObject& pose = engine.createObject("Pose", &player.root->transform());
    GameObject& aim = engine.createObject("RiflePlaceAimRHS", &pose.transform());
    player.guns->RiflePlaceAimRHS = &aim;
    shoot();
    // The kick is random within limits: more than 0.02 here and at most the recoilAmount of 0.05.
    const float kick = aim.transform().localPosition().x;
    EXPECT_GT(kick, 0.02f);
    EXPECT_LE(kick, 0.05f);
    // 30 frames are 1.2 seconds, twelve times the recover time, so the glide has ended and the
    // placement is back at zero.
    step(0.04f, 30);
    EXPECT_NEAR(aim.transform().localPosition().x, 0.0f, 1e-3f);
}

TEST_F(FiringTest, TheRefillGivesBothGunsNinetyNineSpareMagazines) {
    WeaponInfo& other = makeGun(*player.root, "Other", WeaponType::Pistol);
    player.guns->HolsterGun = &other;
    // One count starts below 99 and the other above, which shows that the refill sets the number
    // and does not add to it or keep a higher one.
    gun->megazine = 2;
    other.megazine = 120;
    player.guns->Func_Reset_Ammor();
    EXPECT_EQ(gun->megazine, 99);
    EXPECT_EQ(other.megazine, 99);
}
