// The ragdoll on the physics layer: kinematic bone bodies with their colliders off while animated;
// limp, the body falls to the floor in one piece; and back.
#include "RigFixture.h"

#include "content/rig/RagdollSetup.h"
#include "engine/physics/Physics.h"

using namespace rigtest;

namespace {

struct RagdollFixture : RigFixture {
    void SetUp() override {
        // The physics world must be in the engine before a soldier is built, because building the
        // rig is what creates the bone bodies. Without it the ragdoll holds data only, as the last
        // test shows.
        engine.addSystem(std::make_unique<PhysicsWorld>());
        RigFixture::SetUp();
        GameObject& floor = engine.createObject("Floor");
        // The box is 1 thick and centred at -0.5, which puts its upper face at y = 0, where the
        // soles stand.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>(Vector3{20, 1, 20});
    }
    std::vector<RigidBody*> bodies(GameObject& root) {
        std::vector<RigidBody*> out;
        root.getComponentsInChildren(out, true);
        return out;
    }
};

}  // namespace

TEST_F(RagdollFixture, EachMainBoneGetsAKinematicBodyWithItsColliderOff) {
    GameObject& s = soldier();
    RagdollSetup* ragdoll = s.getComponent<RagdollSetup>();
    ASSERT_TRUE(ragdoll->hasBodies());
    const auto all = bodies(s);
    ASSERT_EQ(all.size(), 11u);
    float mass = 0;
    for (RigidBody* b : all) {
        EXPECT_TRUE(b->isKinematic()) << b->gameObject().name();
        Collider* c = b->getComponent<Collider>();
        ASSERT_NE(c, nullptr) << b->gameObject().name();
        EXPECT_FALSE(c->enabled()) << b->gameObject().name();
        mass += b->mass();
    }
    EXPECT_NEAR(mass, 68.0f, 5.0f);
    // createBodies() already ran while the soldier was built. Calling it again must report success
    // and still leave 11 bodies, not 22.
    EXPECT_TRUE(ragdoll->createBodies()) << "a second call changes nothing";
    EXPECT_EQ(bodies(s).size(), 11u);
}

TEST_F(RagdollFixture, GoingLimpDropsTheBodyInOnePieceAndComingBackAnimatesItAgain) {
    GameObject& s = soldier();
    RagdollSetup* ragdoll = s.getComponent<RagdollSetup>();
    HumanoidRig* rig = s.getComponent<HumanoidRig>();
    // Where each bone joins its ragdoll parent, in the parent's space, at rest.
    std::vector<Vector3> anchors;
    for (const RagdollBone& b : ragdoll->bones)
        anchors.push_back(b.parent == HumanBone::Count ? Vector3{}
                                                       : rig->bone(b.parent)->inverseTransformPoint(rig->bone(b.bone)->position()));
    Animator& a = animated(s, "enemy");
    a.applyRootMotion = false;
    // Lets the animation pose the soldier first, so the fall starts from a moving body and not
    // from the rest pose.
    seconds(0.3f);
    ragdoll->setRagdoll(true);
    // A shot in the chest as it dies.
    rig->bone(HumanBone::Chest)->gameObject().getComponent<RigidBody>()->applyForce({0, 0, -40}, ForceKind::Impulse);
    EXPECT_TRUE(ragdoll->isRagdoll());
    // The animator must be off while limp, or it would go on writing bone poses against the
    // physics.
    EXPECT_FALSE(a.enabled());
    for (RigidBody* b : bodies(s)) {
        EXPECT_FALSE(b->isKinematic());
        EXPECT_TRUE(b->getComponent<Collider>()->enabled());
    }
    seconds(3.0f);
    const float pelvis = rig->bone(HumanBone::Pelvis)->position().y;
    EXPECT_LT(pelvis, 0.5f) << "the body fell";
    EXPECT_GT(pelvis, -0.05f) << "onto the floor, not through it";
    for (std::size_t i = 0; i < ragdoll->bones.size(); ++i) {
        const RagdollBone& b = ragdoll->bones[i];
        EXPECT_GT(rig->bone(b.bone)->position().y, -0.15f) << humanBoneName(b.bone) << " sank into the floor";
        if (b.parent == HumanBone::Count) continue;
        // Puts the rest offset through the parent's present pose, which gives the place where the
        // bone should still be attached. A bone more than 0.06 from there has been pulled out of
        // its joint; the pelvis has no parent and is skipped.
        const Vector3 joint = rig->bone(b.parent)->transformPoint(anchors[i]);
        EXPECT_LT(Vector3::distance(rig->bone(b.bone)->position(), joint), 0.06f) << humanBoneName(b.bone) << " came apart";
    }
    ragdoll->setRagdoll(false);
    // Going back undoes each part of the switch: animator on, bodies kinematic, colliders off.
    EXPECT_TRUE(a.enabled());
    for (RigidBody* b : bodies(s)) {
        EXPECT_TRUE(b->isKinematic());
        EXPECT_FALSE(b->getComponent<Collider>()->enabled());
    }
}

// Uses a bare engine instead of the fixture, as the fixture always adds a physics world. The 11
// bone descriptions must still be there, with no RigidBody created for them.
TEST(RagdollWithoutPhysics, StaysData) {
    Engine engine;
    GameObject& root = engine.createObject("Soldier");
    buildHumanoidRig(root);
    RagdollSetup* ragdoll = root.getComponent<RagdollSetup>();
    EXPECT_FALSE(ragdoll->hasBodies());
    EXPECT_EQ(ragdoll->bones.size(), 11u);
    std::vector<RigidBody*> none;
    root.getComponentsInChildren(none, true);
    EXPECT_TRUE(none.empty());
}
