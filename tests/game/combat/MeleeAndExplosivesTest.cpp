/*
 * Drives fists, explosions, falling bombs and the bomb dropper through real physics frames and
 * checks hit points, spawned objects and sounds. Contacts come from colliders entering trigger
 * volumes, so the tests place or move bodies and then run a few frames before they read a result.
 * Damage lands in the Health that character() builds, which goes below zero without a clamp and
 * settles death once per frame. Effects are counted by object name, which is why even an empty
 * template is enough for blood or drops.
 */
#include "PiecesFixture.h"

#include "content/levels/Explosives.h"
#include "engine/render/Palette.h"
#include "game/combat/ExplosionDeath.h"
#include "game/combat/ExplosionFx.h"
#include "game/combat/FistDamage.h"
#include "game/combat/TriggerExplosion.h"
#include "game/combat/spawner.h"

namespace sl::testing {
namespace {

// Each test calls build() first and only then adds the enemy, since fist and owner are null until
// it has run.
class MeleeTest : public CombatPiecesTest {
protected:
    FistDamage* fist = nullptr;
    Health* owner = nullptr;

    // The owner stands at the origin; the fist waits beside it, out of everyone's reach.
    void build() {
        owner = &character("Player", "Player", {0, 0, 0});
        GameObject& hand = engine.createObject("Fist");
        hand.transform().setPosition({0, 1.2f, -5});
        hand.addComponent<SphereCollider>(0.12f).setTrigger(true);
        hand.addComponent<RigidBody>(1.0f, true);  // moved by the arm's animation
        fist = &hand.addComponent<FistDamage>();
        fist->plyahealth = owner;
        fist->damage = 30;
        fist->SFXHit = clip("punch");
        // An empty builder is enough: the copy still carries the name Blood, and objectsNamed
        // counts by name.
        fist->bloodfx = ObjectTemplate("Blood", [](GameObject&) {});
        engine.runFrames(2);
    }
    // Jumps the fist into place, leaves it for three frames so the contact is noticed, then takes
    // it back out so the contact ends. Staying inside for several frames must still count as one
    // blow.
    void punch(const Vector3& at) {
        fist->transform().setPosition(at);
        engine.runFrames(3);
        fist->transform().setPosition({0, 1.2f, -5});
        engine.runFrames(3);
    }
};

TEST_F(MeleeTest, APunchHurtsALiveEnemyOnceBleedsAndSounds) {
    build();
    Health& enemy = character("Enemy", "AI", {3, 0, 0});
    engine.runFrames(2);
    // The hit box is 1 high around y = 1.1, so it spans 0.6 to 1.6 and a fist at 1.2 is inside it.
    // The capsule is there too, yet the enemy goes from 100 to 70 just once.
    punch({3, 1.2f, 0});
    EXPECT_FLOAT_EQ(enemy.health, 70);
    EXPECT_EQ(objectsNamed("Blood"), 1);
    EXPECT_EQ(audio.playCount("punch"), 1);
    engine.runSeconds(2.1f);
    EXPECT_EQ(objectsNamed("Blood"), 0) << "the blood is cleared away after its time";
}

TEST_F(MeleeTest, APunchOnADeadEnemyBleedsAndSoundsButDoesNoDamage) {
    build();
    // With 0.5 hit points the enemy falls below the threshold of 1 and is dead after the frames
    // that follow, without any blow.
    Health& enemy = character("Enemy", "AI", {3, 0, 0}, 0.5f);
    engine.runFrames(2);
    ASSERT_FALSE(enemy.alive);
    punch({3, 1.2f, 0});
    EXPECT_FLOAT_EQ(enemy.health, 0.5f);
    EXPECT_EQ(objectsNamed("Blood"), 1);
    EXPECT_EQ(audio.playCount("punch"), 1);
}

TEST_F(MeleeTest, TheOwnersFistNeverTouchesItsOwnHitBoxes) {
    build();
    // The fist's plyahealth is the Health that this body's hit box points to, and that link marks
    // the contact as the owner's own.
    punch({0, 1.2f, 0});
    EXPECT_FLOAT_EQ(owner->health, 100);
    EXPECT_EQ(objectsNamed("Blood"), 0);
    EXPECT_EQ(audio.playCount("punch"), 0);
}

class ExplosionTest : public CombatPiecesTest {
protected:
    // volumeRadius sizes only the trigger that sets the blast off. How far the blast pushes is the
    // component's own setting, so a crate 2 m away is thrown although the volume ends there. No
    // frame has run on return, so a test can still change the settings.
    ExplosionDeath& blastAt(Vector3 at, float volumeRadius) {
        GameObject& o = engine.createObject("Explosion");
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>(volumeRadius).setTrigger(true);
        return o.addComponent<ExplosionDeath>();
    }
    // Without gravity the crate hangs still, so any velocity it has comes from a blast.
    RigidBody& crate(Vector3 at) {
        GameObject& o = engine.createObject("Crate");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
        RigidBody& body = o.addComponent<RigidBody>(20.0f);
        body.setAffectedByGravity(false);
        return body;
    }
};

TEST_F(ExplosionTest, APlayerWalkingIntoTheBlastTakesFiveHundredWhateverItsHitPointsAndLooseBodiesFly) {
    for (float hp : {900.0f, 100.0f}) {
        SCOPED_TRACE(hp);
        Health& player = character("Player", "Player", {0, 0, -6}, hp);
        RigidBody& near = crate({2, 0.5f, 0});
        RigidBody& far = crate({20, 0.5f, 0});
        ExplosionDeath& blast = blastAt({0, 0.5f, 0}, 2.0f);
        engine.runFrames(2);
        EXPECT_FLOAT_EQ(player.health, hp) << "out of the volume";
        // The volume reaches to z = -2. The player starts at -6, outside it, and this move ends at
        // -0.5, well inside.
        player.getComponent<CharacterController>()->move({0, 0, 5.5f});
        engine.runFrames(2);
        // The loss is flat: 900 becomes 400 and 100 becomes -400. The character has both a capsule
        // and a hit box but loses 500 once.
        EXPECT_FLOAT_EQ(player.health, hp - 500);
        EXPECT_GT(near.velocity().x, 0.1f) << "pushed away from the blast";
        EXPECT_EQ(far.velocity(), Vector3::zero()) << "beyond the radius";
        // Both passes share one engine, so everything is removed and a frame is run before the
        // next pass builds its own scene at the same places.
        for (GameObject* o : {&player.gameObject(), &near.gameObject(), &far.gameObject(), &blast.gameObject()})
            engine.destroy(*o);
        engine.runFrames(1);
    }
}

TEST_F(ExplosionTest, EveryColliderThatEntersSetsOffItsOwnBlast) {
    RigidBody& near = crate({2, 0.5f, 0});
    ExplosionDeath& blast = blastAt({0, 0.5f, 0}, 2.0f);
    // A velocity change does not depend on the crate's 20 kg, so power reads directly as speed and
    // the sums below hold.
    blast.forcemode = ForceKind::VelocityChange;
    blast.power = 10;  // metres per second at the centre
    engine.runFrames(2);
    // Two characters walk in together: the loose body is blasted twice.
    Health& a = character("A", "AI", {-0.5f, 0, -6});
    Health& b = character("B", "AI", {0.5f, 0, -6});
    engine.runFrames(2);
    const float before = near.velocity().x;
    a.getComponent<CharacterController>()->move({0, 0, 5.5f});
    b.getComponent<CharacterController>()->move({0, 0, 5.5f});
    // A single frame, so both entries have to be handled in the same step.
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(a.health, 100 - 500);
    EXPECT_FLOAT_EQ(b.health, 100 - 500);
    // One blast 2 m away gives at most 60 % of the 10 m/s: more than that took two blasts.
    const float gained = near.velocity().x - before;
    // One blast gives at most 6 m/s and two give at most 12. The lower limit of 9 lies between
    // them, so it rules out a single blast while leaving room for losses.
    EXPECT_GT(gained, 1.5f * 6.0f);
    EXPECT_LE(gained, 2 * 6.0f + 0.01f);
}

class BombTest : public CombatPiecesTest {
protected:
    // The ground's top face is at y = 0. The roof covers x from 8 to 12 with its top at 3.5, so a
    // bomb dropped at x = 10 lands on Cover and never gets to the ground.
    void SetUp() override {
        CombatPiecesTest::SetUp();
        GameObject& ground = engine.createObject("Ground");
        ground.setTag(kGroundTag);
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(Vector3{40, 1, 40});
        GameObject& roof = engine.createObject("Roof");
        roof.setTag("Cover");
        roof.transform().setPosition({10, 3, 0});
        roof.addComponent<BoxCollider>(Vector3{4, 1, 4});
    }
    ObjectTemplate bomb = bombTemplate(std::make_shared<Palette>());
};

TEST_F(BombTest, ABombGoesOffOnTheGroundOnceAndIsGoneATenthOfASecondLater) {
    Health& player = character("Player", "Player", {1.5f, 0, 0});
    GameObject& b = bomb.instantiate(engine, Vector3{0, 6, 0}, Quaternion::identity());
    TriggerExplosion& fuse = *b.getComponent<TriggerExplosion>();
    Ref<GameObject> blast = fuse.child;
    ASSERT_TRUE(blast);
    EXPECT_FALSE(blast->activeSelf());
    // Waits for the fuse for at most 180 frames, 3 seconds, so a bomb that never goes off fails
    // the next assertion instead of hanging the test.
    for (int i = 0; i < 180 && !fuse.exploded(); ++i) engine.step(kDt);
    ASSERT_TRUE(fuse.exploded());
    EXPECT_TRUE(blast->activeSelf());
    // The player does not move: the damage comes from the blast volume being switched on around
    // someone already standing 1.5 m away.
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(player.health, 100 - 500) << "caught in the blast volume";
    // With the two frames above this makes about 0.15 s since the explosion, just past the bomb's
    // tenth of a second.
    engine.runSeconds(0.12f);
    EXPECT_EQ(objectsNamed("Bomb"), 0);
    EXPECT_EQ(objectsNamed("Fireball"), 1) << "the fireball outlives the bomb";
    engine.runSeconds(3);
    EXPECT_EQ(objectsNamed("Fireball"), 0);
}

TEST_F(BombTest, ABombOnASurfaceWithAnotherTagStaysArmed) {
    GameObject& b = bomb.instantiate(engine, Vector3{10, 6, 0}, Quaternion::identity());
    engine.runSeconds(2);
    EXPECT_FALSE(b.getComponent<TriggerExplosion>()->exploded());
    EXPECT_FALSE(b.getComponent<TriggerExplosion>()->child->activeSelf());
    // 31 seconds in all since the drop, after a check at 2 seconds that it was still armed.
    engine.runSeconds(29);
    EXPECT_EQ(objectsNamed("Bomb"), 0) << "a bomb that never finds the ground is removed in the end";
}

TEST_F(BombTest, TheDropperMakesACopyAtTheDropHeightEverySpawnTimeInsideItsArea) {
    // A fixed seed makes the spread checks at the end give the same result on every run.
    engine.random().seed(3);
    GameObject& o = engine.createObject("BombSpawner");
    spawner& drops = o.addComponent<spawner>();
    int made = 0;
    std::vector<Vector3> places;
    // The builder runs once for each copy, and the root is already at its drop position by then,
    // so the position can be recorded here.
    drops.ObjectToSpawn = ObjectTemplate("Drop", [&](GameObject& root) {
        ++made;
        places.push_back(root.transform().position());
    });
    // The dropper waits before its first copy too: none at 1.9 s, one at 2.1 s, two at 4.1 s,
    // which is one every 2 seconds.
    engine.runSeconds(1.9f);
    EXPECT_EQ(made, 0);
    engine.runSeconds(0.2f);
    EXPECT_EQ(made, 1);
    engine.runSeconds(2.0f);
    EXPECT_EQ(made, 2);
    drops.spawnTime = 0;  // every other frame now: one frame's wait after each drop
    engine.runFrames(400);
    // 400 frames at one drop in two make about 200; the limit is loose because only a good sample
    // is needed.
    ASSERT_GT(made, 100);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Vector3& p : places) {
        EXPECT_EQ(p.y, 200.0f);
        EXPECT_EQ(p.x, std::round(p.x));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    EXPECT_GE(minX, -250);
    EXPECT_LE(maxX, 79);
    EXPECT_GE(minZ, -80);
    EXPECT_LE(maxZ, 319);
    // The limits above would also pass if all drops fell on one spot. These two demand drops near
    // the edges; some 50 of 330 x values lie below -200, so about 200 drops are all but certain to
    // include one.
    EXPECT_LT(minX, -200);
    EXPECT_GT(maxZ, 280);
}

}  // namespace
}  // namespace sl::testing
