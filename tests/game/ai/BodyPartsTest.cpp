// The rest of a soldier: the animator bridge, the head health bar, the ragdoll switch and the way
// back to the pool.
#include "AiFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/AIGUI.h"
#include "game/ai/RagdollManager.h"
#include "game/ai/ZarnAI_Manager.h"
#include "tests/support/StateOf.h"

using namespace sl;
using sl::testing::AiTest;

// Crossed means that the brain's Turn goes to the animator's "Angle" and the brain's Angle goes to
// its "Turn", while AngleY goes to "TurnY".
TEST_F(AiTest, TheAnimatorGetsTheBrainsValuesWithTheNamesCrossedAndItsDamping) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({10, 0, 10});
    // Left on, the brain would work out these fields anew each frame and overwrite the test's
    // values.
    brain.setEnabled(false);  // the values are set here
    Animator& a = *brain.anim;
    brain.instantaneousSpeed = 0;  // settle after the first frame's speed spike
    // The spike is about 14 m in one frame, or some 850 m/s, so the damped value needs ten times
    // its 0.2 s to fall back to zero.
    engine.runSeconds(2.0f);
    ASSERT_NEAR(a.getFloat("Speed"), 0.0f, 0.01f);
    brain.instantaneousSpeed = 4;
    brain.Turn = 30;     // movement angle
    brain.Angle = -20;   // aim angle
    brain.AngleY = 10;
    brain.aimMode = true;
    brain.fireMode = true;
    brain.crouchMode = true;
    // One frame is 1/60 s, a small part of either damping time, so the damped values have set out
    // for their goals but are still far from them.
    engine.step(kDt);
    EXPECT_FLOAT_EQ(a.getFloat("Angle"), 30.0f) << "set directly";
    EXPECT_GT(a.getFloat("Speed"), 0.0f);
    EXPECT_LT(a.getFloat("Speed"), 2.0f) << "damped over 0.2 s";
    EXPECT_LT(a.getFloat("Turn"), 0.0f);
    EXPECT_GT(a.getFloat("Turn"), -20.0f) << "damped over 0.1 s";
    EXPECT_TRUE(a.getBool("Aim"));
    EXPECT_TRUE(a.getBool("Fire"));
    EXPECT_TRUE(a.getBool("Crouch"));
    engine.runSeconds(1.5f);
    EXPECT_NEAR(a.getFloat("Speed"), 4.0f, 0.05f);
    EXPECT_NEAR(a.getFloat("Turn"), -20.0f, 0.05f);
    EXPECT_NEAR(a.getFloat("TurnY"), 10.0f, 0.05f);
    brain.fireMode = false;
    engine.step(kDt);
    EXPECT_FALSE(a.getBool("Fire"));
}

namespace {

class HeadBarTest : public AiTest {
protected:
    ZarnAI_Brain* brain = nullptr;
    AIGUI* bar = nullptr;
    void SetUp() override {
        AiTest::SetUp();
        buildYard(false);
        brain = &soldier({10, 0, 10});
        // Keeps the soldier from choosing new points to walk to while the bar is timed.
        brain->wanderTimer = 1000;
        bar = brain->getComponent<AIGUI>();
        ASSERT_NE(bar, nullptr);
    }
    // As the scene dump tells it, and as the holder is.
    bool shown() const {
        // Each call also checks that the dump and the real object agree, so a stale dump fails the
        // test at once.
        const bool dumped = sl::testing::stateBool(*bar, "HeadGUI");
        EXPECT_EQ(dumped, bar->HeadGUI->activeSelf());
        return dumped;
    }
};

}  // namespace

TEST_F(HeadBarTest, TheBarShowsWhileAimedAtAndHidesThreeSecondsAfterTheAimLeaves) {
    EXPECT_FALSE(shown());
    bar->TurnONGUI = true;
    engine.step(kDt);
    EXPECT_TRUE(shown());
    bar->TurnONGUI = false;
    engine.runSeconds(2.0f);
    EXPECT_TRUE(shown());
    bar->TurnONGUI = true;  // back within 3 s: never hidden
    engine.step(kDt);
    bar->TurnONGUI = false;
    // The first countdown had about 1 s left when the aim came back. A bar still shown after 2.9 s
    // proves that it was cancelled and not merely joined by a second one.
    engine.runSeconds(2.9f);
    EXPECT_TRUE(shown());
    engine.runSeconds(0.15f);
    EXPECT_FALSE(shown());
}

TEST_F(HeadBarTest, ADeadSoldiersBarIsHiddenEvenWhileAimedAt) {
    bar->TurnONGUI = true;
    engine.step(kDt);
    ASSERT_TRUE(shown());
    brain->health->Takedamage(500);
    engine.runFrames(2);
    EXPECT_FALSE(shown());
    // Hiding on death must leave no delayed call pending, or it would fire later on a soldier that
    // may be back in use.
    EXPECT_FALSE(bar->isInvoking("TurnOffGUI"));
}

// The maximum stays at 100 when the health is set afterwards, so a soldier given 31 starts with a
// bar filled to 31 / 100 = 0.31 of its width.
TEST_F(HeadBarTest, TheBarsMaximumIsTheHealthOfTheFirstFrameOnly) {
    EXPECT_FLOAT_EQ(bar->healthbar.maxValue, 100.0f);
    brain->health->health = 31;  // what the wave manager sets
    bar->TurnONGUI = true;
    engine.step(kDt);
    EXPECT_FLOAT_EQ(bar->healthbar.maxValue, 100.0f);
    EXPECT_FLOAT_EQ(bar->healthbar.value, 31.0f);
    EXPECT_NEAR(bar->healthbar.fill->transform().localScale().x, 0.31f, 1e-5f);
}

TEST_F(AiTest, LimpTheBonesGoDynamicWithTheirCollidersButTheRootsBodyIsNeverSwitched) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({10, 0, 10});
    RagdollManager& ragdoll = *brain.getComponent<RagdollManager>();
    ASSERT_EQ(ragdoll.BoneRig.size(), 12u) << "the root's body and eleven bones";
    RigidBody& root = *brain.getComponent<RigidBody>();
    ragdoll.Ragdoll_Object();
    EXPECT_FALSE(brain.anim->enabled());
    EXPECT_TRUE(root.isKinematic());
    // BoneRig holds the root's body too, so both loops skip it; the root is checked apart and
    // stays kinematic in both states.
    for (const Ref<RigidBody>& bone : ragdoll.BoneRig) {
        if (bone.get() == &root) continue;
        EXPECT_FALSE(bone->isKinematic()) << bone->gameObject().name();
        EXPECT_TRUE(bone->getComponent<Collider>()->enabled()) << bone->gameObject().name();
    }
    ragdoll.None_Ragdoll_Object();
    EXPECT_TRUE(brain.anim->enabled());
    EXPECT_TRUE(root.isKinematic());
    EXPECT_TRUE(brain.CC->enabled());
    for (const Ref<RigidBody>& bone : ragdoll.BoneRig) {
        if (bone.get() == &root) continue;
        EXPECT_TRUE(bone->isKinematic());
        EXPECT_FALSE(bone->getComponent<Collider>()->enabled());
    }
}

TEST_F(AiTest, ASoldierThatDiesGoesLimpAndComesBackAnimated) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({10, 0, 10});
    RagdollManager& ragdoll = *brain.getComponent<RagdollManager>();
    // Nothing here calls the ragdoll directly: the switch has to follow from the health alone, on
    // the next frame.
    brain.health->Takedamage(500);
    engine.step(kDt);
    EXPECT_TRUE(ragdoll.isLimp());
    std::vector<BallJoint*> joints;
    brain.gameObject().getComponentsInChildren(joints, true);
    // Eleven bones less the pelvis leave ten joints.
    ASSERT_EQ(joints.size(), 10u) << "every bone but the pelvis hangs from its parent";
    engine.runSeconds(2.0f);
    for (BallJoint* j : joints) {
        EXPECT_TRUE(j->holding()) << j->gameObject().name();
        // The two anchors of a joint mark the same point seen from each body, so a gap under 5 cm
        // means that the limbs did not pull apart in the fall.
        EXPECT_LT(Vector3::distance(j->anchorOnBody(), j->anchorOnConnected()), 0.05f) << j->gameObject().name();
        EXPECT_GT(j->transform().position().y, -0.1f) << j->gameObject().name() << " sank into the ground";
    }
    EXPECT_LT(brain.anim->boneTransform(HumanBone::Head)->position().y, 0.8f) << "it fell";
    // Health above zero is enough to bring the soldier back, and the joints must let go so that
    // they do not pull against the animation.
    brain.health->health = 50;
    engine.step(kDt);
    EXPECT_FALSE(ragdoll.isLimp());
    for (BallJoint* j : joints) EXPECT_FALSE(j->holding()) << "animated again";
    EXPECT_TRUE(brain.anim->enabled());
}

TEST_F(AiTest, DestroyOfflineSendsTheSoldierBackToThePool) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({10, 0, 10});
    brain.health->health = 12;
    brain.getComponent<ZarnAI_Manager>()->DestroyOffline();
    // The object is switched off and not destroyed, which is why brain can still be read here. Its
    // health is back at 100 and not at the 12 it had, ready for the next use.
    EXPECT_FALSE(brain.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(brain.health->health, 100.0f) << "its first frame's health";
}
