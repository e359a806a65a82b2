// Hit points on their own: the thresholds of death and revival, invincibility, the hurt and death
// sounds, the melee flinch and the slow regeneration.
#include "PiecesFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/StateOut.h"

namespace sl::testing {
namespace {

// Adds the animator and the sound source that character() leaves out. Nothing exists until build()
// runs, so h and anim are null before it; the engine's objects own both components and the fixture
// only borrows them.
class HealthTest : public CombatPiecesTest {
protected:
    Health* h = nullptr;
    Animator* anim = nullptr;

    // The statics are parsed on the first call and shared by every later test. The body has one
    // state and no transitions, so no transition can use up a trigger before a test reads it.
    static std::shared_ptr<const AnimatorController> controller() {
        static ClipLibrary clips;
        static auto parsed = AnimatorController::parse(
            R"({"controller": "Body", "parameters": [
                 {"name": "Dead", "kind": "bool"}, {"name": "Hurt", "kind": "trigger"},
                 {"name": "Reset", "kind": "trigger"}, {"name": "BZWep", "kind": "float"}],
               "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
            "health-test.json", clips);
        return parsed;
    }

    // A character with its animator on its own object and a source for its sounds.
    void build(float hp, bool player = false) {
        h = &character("Soldier", player ? "Player" : "AI", {0, 0, 0}, hp);
        h->m_player = player;
        anim = &h->gameObject().addComponent<Animator>();
        anim->setController(controller());
        h->m_audioVfxHealth = &h->gameObject().addComponent<AudioSource>();
        h->hurtSFX = clip("hurt");
        h->m_audioClip_Death = clip("death");
        // The first frame fixes the value a revive returns to, so hp must be set before it:
        // build(30, true) makes 30 the revival value.
        engine.step(kDt);
    }
};

TEST_F(HealthTest, InvincibleTakesNoDamageMakesNoSoundAndDoesNotFlinch) {
    build(100);
    h->Invincible = true;
    h->Takedamage(40);
    h->TakedamageReact();
    engine.step(kDt);
    EXPECT_FLOAT_EQ(h->health, 100);
    EXPECT_EQ(audio.playCount("hurt"), 0);
    EXPECT_FALSE(anim->isTriggerSet("Hurt"));

    h->Invincible = false;
    h->Takedamage(40);
    EXPECT_FLOAT_EQ(h->health, 60);
    EXPECT_EQ(audio.playCount("hurt"), 1) << "every accepted hit sounds";
}

TEST_F(HealthTest, DeathComesOnTheNextFrameBelowOneAndFurtherHitsKeepLowering) {
    build(30, true);
    ASSERT_TRUE(h->alive);
    h->Takedamage(50);
    EXPECT_TRUE(h->alive) << "decided once per frame, not in the hit";
    engine.step(kDt);
    EXPECT_FALSE(h->alive);
    EXPECT_TRUE(anim->getBool("Dead"));
    // The test takes the last entry of the dump, so the order in describeState matters here;
    // std::get throws if that entry is not a bool.
    StateOut out;
    h->describeState(out);
    EXPECT_TRUE(std::get<bool>(out.entries().back().value)) << out.entries().back().name << ": the dump shows the pose";
    EXPECT_EQ(audio.playCount("death"), 1);
    h->Takedamage(10);
    engine.step(kDt);
    // Nothing clamps at zero: 30 - 50 = -20, then -20 - 10 = -30.
    EXPECT_FLOAT_EQ(h->health, -30);
    EXPECT_EQ(audio.playCount("death"), 1) << "one death per crossing";

    // Respawn restores the hit points at once, but alive turns true only on the next frame, when
    // 30 is found to be above 1.
    h->Respawn();
    EXPECT_TRUE(anim->isTriggerSet("Reset"));
    EXPECT_FLOAT_EQ(h->health, 30) << "a revive restores exactly the first frame's hit points";
    engine.step(kDt);
    EXPECT_TRUE(h->alive);
    EXPECT_FALSE(anim->getBool("Dead"));
}

TEST_F(HealthTest, AtExactlyOneHitPointNeitherDeathNorRevival) {
    build(100);
    // Exactly 1 keeps whichever state came before: a living body stays alive, and one that fell to
    // 0.5 stays dead until 1.01.
    h->health = 1.0f;
    engine.runFrames(3);
    EXPECT_TRUE(h->alive) << "death needs less than 1";
    h->health = 0.5f;
    engine.step(kDt);
    ASSERT_FALSE(h->alive);
    h->health = 1.0f;
    engine.runFrames(3);
    EXPECT_FALSE(h->alive) << "revival needs more than 1";
    h->health = 1.01f;
    engine.step(kDt);
    EXPECT_TRUE(h->alive);
}

TEST_F(HealthTest, TheFlinchOnlyWhileNoWeaponActionPlays) {
    build(100);
    // The second value shows that the flinch needs BZWep at zero; as little as 0.001 suppresses
    // it.
    for (float bzWep : {0.3f, 0.001f}) {
        anim->setFloat("BZWep", bzWep);
        h->TakedamageReact();
        EXPECT_FALSE(anim->isTriggerSet("Hurt")) << "BZWep " << bzWep;
    }
    anim->setFloat("BZWep", 0.0f);
    h->TakedamageReact();
    EXPECT_TRUE(anim->isTriggerSet("Hurt"));
}

TEST_F(HealthTest, RegenerationAddsOneFramesTimeUpToSeventyNotTheMaximum) {
    build(100);
    struct Case {
        float before, after;
    };
    // The limit is tested before adding and the sum is not clamped: 69.99 + 1/60 gives about
    // 70.007. From 20, one frame's time is added, so the step alone heals nothing and
    // HealthGenerate does the work.
    for (const Case c : {Case{69.99f, 69.99f + kDt}, Case{70.0f, 70.0f}, Case{85.0f, 85.0f}, Case{20.0f, 20.0f + kDt}}) {
        h->health = c.before;
        engine.step(kDt);
        h->HealthGenerate();
        EXPECT_FLOAT_EQ(h->health, c.after) << "from " << c.before;
    }
}

}  // namespace
}  // namespace sl::testing
