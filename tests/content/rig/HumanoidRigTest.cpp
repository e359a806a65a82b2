// The rig: bones, body parts with replaceable materials, hand and foot points, ragdoll data.
#include "RigFixture.h"

#include "content/rig/BodyPartShape.h"
#include "content/rig/RagdollSetup.h"

#include <set>

using namespace rigtest;

TEST_F(RigFixture, EveryBoneIsBuiltUnderItsParentWithABodyPart) {
    GameObject& root = soldier();
    HumanoidRig* rig = root.getComponent<HumanoidRig>();
    ASSERT_NE(rig, nullptr);
    struct Link { HumanBone bone, parent; };
    // A sample of links from both sides of the body, with the pelvis checked separately as the one
    // bone that hangs directly from the root.
    const Link links[] = {{HumanBone::Spine, HumanBone::Pelvis},          {HumanBone::Chest, HumanBone::Spine},
                          {HumanBone::Neck, HumanBone::Chest},            {HumanBone::Head, HumanBone::Neck},
                          {HumanBone::LeftUpperArm, HumanBone::Chest},    {HumanBone::LeftLowerArm, HumanBone::LeftUpperArm},
                          {HumanBone::LeftHand, HumanBone::LeftLowerArm}, {HumanBone::RightHand, HumanBone::RightLowerArm},
                          {HumanBone::LeftUpperLeg, HumanBone::Pelvis},   {HumanBone::LeftFoot, HumanBone::LeftLowerLeg},
                          {HumanBone::RightLowerLeg, HumanBone::RightUpperLeg}};
    for (const Link& l : links) EXPECT_EQ(rig->bone(l.bone)->parent(), rig->bone(l.parent)) << humanBoneName(l.bone);
    EXPECT_EQ(rig->bone(HumanBone::Pelvis)->parent(), &root.transform());
    // The bones are numbered from 0 without gaps up to kHumanBoneCount, so a bone added to the
    // enum is covered here and needs a transform, a matching object name and a body part.
    for (int b = 0; b < kHumanBoneCount; ++b) {
        Transform* t = rig->bone(static_cast<HumanBone>(b));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject().name(), humanBoneName(static_cast<HumanBone>(b)));
        BodyPartShape* part = t->gameObject().getComponent<BodyPartShape>();
        ASSERT_NE(part, nullptr) << humanBoneName(static_cast<HumanBone>(b));
        EXPECT_GT(part->size.x, 0.0f);
        EXPECT_FALSE(part->materialSlot.empty());
    }
    // Standing proportions: the head's top near 1.8 m, the soles on the ground, hands by the hips.
    const Transform* head = rig->bone(HumanBone::Head);
    // The head bone lies 0.22 below the top of the head, so with a height near 1.8 the bone itself
    // belongs at about 1.58.
    EXPECT_NEAR(head->position().y + 0.22f, HumanoidRig::kHeight, 0.05f);
    EXPECT_NEAR(rig->leftFootPoint()->position().y, 0.0f, 0.01f);
    EXPECT_NEAR(rig->rightFootPoint()->position().y, 0.0f, 0.01f);
    // Left is -x and right is +x for a soldier facing +z; a mirrored rig would fail here.
    EXPECT_LT(rig->leftHandPoint()->position().x, -0.15f);
    EXPECT_GT(rig->rightHandPoint()->position().x, 0.15f);
    EXPECT_NEAR(rig->rightHandPoint()->position().y, 0.84f, 0.1f);
}

TEST_F(RigFixture, MaterialsAreReplacedPerSlotOrPerPart) {
    GameObject& root = engine.createObject("Enemy");
    HumanoidLook look;
    look.shirt = "DesertCamo";
    HumanoidRig& rig = buildHumanoidRig(root, look);
    EXPECT_EQ(rig.bone(HumanBone::Chest)->gameObject().getComponent<BodyPartShape>()->material, "DesertCamo");
    // The return value is the number of parts changed: one neck, one head, two forearms and two
    // hands make 6. The hair cap also sits on the head bone but uses another slot, so it is not
    // counted.
    EXPECT_EQ(rig.setSlotMaterial("Skin", "DarkSkin"), 6);  // neck, head, forearms, hands
    EXPECT_EQ(rig.bone(HumanBone::LeftHand)->gameObject().getComponent<BodyPartShape>()->material, "DarkSkin");
    // This call goes by bone and ignores slots, so the face that was just given DarkSkin changes
    // again together with the hair cap, while the neck further down keeps its skin.
    EXPECT_EQ(rig.setPartMaterial(HumanBone::Head, "Helmet"), 2);  // the face and the hair cap
    std::vector<BodyPartShape*> parts;
    rig.bone(HumanBone::Head)->gameObject().getComponents(parts);
    for (BodyPartShape* p : parts) EXPECT_EQ(p->material, "Helmet");
    EXPECT_EQ(rig.bone(HumanBone::Neck)->gameObject().getComponent<BodyPartShape>()->material, "DarkSkin");
}

TEST_F(RigFixture, TheRagdollDescribesEachMainBoneWithAJointToAnEarlierOne) {
    GameObject& root = soldier();
    RagdollSetup* ragdoll = root.getComponent<RagdollSetup>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_FALSE(ragdoll->isRagdoll());
    // Fewer entries than the rig has bones: only the main ones take part in the ragdoll.
    ASSERT_EQ(ragdoll->bones.size(), 11u);
    std::set<HumanBone> seen;
    float mass = 0;
    for (const RagdollBone& b : ragdoll->bones) {
        SCOPED_TRACE(std::string(humanBoneName(b.bone)));
        // insert() reports false in its second value when the bone is already in the set, which
        // catches duplicates while also recording the bones met so far.
        EXPECT_TRUE(seen.insert(b.bone).second) << "listed twice";
        // HumanBone::Count stands for "no parent", and the pelvis is the only bone allowed to have
        // it. Any other bone must name one listed earlier, so that a single pass through the list
        // finds each parent ready before the joint to it is made.
        if (b.parent == HumanBone::Count) {
            EXPECT_EQ(b.bone, HumanBone::Pelvis);
        } else {
            EXPECT_TRUE(seen.count(b.parent)) << "its parent must come before it";
        }
        EXPECT_GT(b.mass, 0.0f);
        EXPECT_GT(b.size.x, 0.0f);
        if (b.shape == PartShape::Capsule) {
            EXPECT_GT(b.size.y, 2 * b.size.x);
        }
        mass += b.mass;
    }
    // The masses of the whole list must add up to between 63 and 73.
    EXPECT_NEAR(mass, 68.0f, 5.0f);
}
